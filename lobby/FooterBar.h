/*
 * Declares the bar's state, its scene references and one event for each click target. The lender
 * calls UpdateStatus with a page's status and subscribes to the events; presses arrive as Signal_
 * messages and leave through those events. The references may be empty, and the methods test them
 * before use.
 */
#pragma once
// The lobby's one bottom bar: home, friends (clubs once they are open),
// customise, shop and leaderboards, each with its badge. The page holding
// the bar has its button drawn current, in HighLightColor.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class FooterBar : public engine::MonoBehaviour {
 public:
  // The values from 100 up stand for pages without a button of their own on the bar.
  enum class FooterStatus : int32_t {
    main = 0,
    friend_ = 1,
    customize = 2,
    shop = 3,
    leaderboard = 4,
    clubs = 5,
    otherPage = 100,
    rewardPageIgnoreClubs = 101
  };

  // Painted again when UpdateStatus is called without a status.
  FooterStatus state = FooterStatus::main;
  engine::Ref<engine::ui::Button> BtnMain, BtnFriend, BtnCustomize, BtnShop, BtnLeaderboard;
  engine::Color NormalColor = engine::Color::white();
  engine::Color HighLightColor = engine::Color::white();
  engine::Ref<engine::GameObject> friendsOnlineBadgeGo;
  engine::Ref<engine::ui::Text> tfFriendOnlineBadge;
  engine::Ref<engine::GameObject> customizeBadgeGo;
  engine::Ref<engine::ui::Text> tfCustomizeBadge;
  engine::Ref<engine::GameObject> HomeIcon, HomeGlow;
  // (sender) for each button.
  engine::Event<engine::Object*> OnHomeClickEventHandler, OnfriendClickEventHandler, OnCustomizeClickEventHandler,
      OnShopClickEventHandler, OnLeaderboardClickEventHandler, OnClubsClickEventHandler;
  // The button HighlightButton last made current, kept so that it can be painted back; empty when
  // no button is current.
  engine::Ref<engine::ui::Button> hightlightButton;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void UpdateStatus(std::optional<FooterStatus> status, bool resetAll);
  void UpdateBtnsForConnectionState(bool isConnected);
  void UpdateCustomizeButton(bool show);
  void UpdateFriendButton();
  void UpdateShopButton();
  void HighlightButton(engine::ui::Button* button);
  void ResetButtonsColor();
  void SetButtonsPressedColour();
  // Drops the subscribers of all six click events; colours and badges stay.
  void Reset();

  void Signal_OnHomeButtonRelease();
  void Signal_OnFriendOrClubsButtonRelease();
  void Signal_OnCustomizeButtonRelease();
  void Signal_OnShopButtonRelease();
  void Signal_OnLeaderboardButtonRelease();
  void Signal_OnShopButtonReleasePromo();
  void Signal_OnShopButtonReleaseOfficialKit(int32_t kitId);
  void ForcePomSectionInShop();
  void ForcePromoSectionInShop();
  void ForceOfficialKitsSectionInShop();
  void GoToPageInternal(const std::string& /*pageName*/) {}

 private:
  // Set by Start or UpdateStatus, whichever runs first; once set, Start no longer hides the bar.
  bool started_ = false;
};
