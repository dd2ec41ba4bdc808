#pragma once
// The four leaderboards as a big panel over the current page. It runs the
// leaderboard page's own model (tabs, prizes, list); what differs is that it
// is a popup: a title and a back button that return to the state before it,
// messages to the page under it, and no footer, currency bar or analytics.

#include <optional>

#include "core/state/AppState.h"
#include "ranks/UILeaderboardPage.h"

class UIPopup;

class UILeaderboardPopup : public UILeaderboardPage {
 public:
  // The next showing skips the enter animation (set when a challenge started
  // from a row returns here); cleared when the popup hides.
  static inline bool NoEnterAnim = false;

  UILeaderboardPopup();

  engine::Ref<engine::ui::Text> tfPopupTitle;
  std::optional<StateManagement::AppState> prevState;

  static UILeaderboardPopup* Shown();

  void Signal_OnShow(UIPopup* popup);
  void Signal_OnHide(UIPopup* popup);
  void Signal_OnBackRelease();
  void OnBackButtonAction();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 protected:
  void OnExitEnded() override;

 private:
  engine::Ref<UIPopup> popup_;
};
