#pragma once
// The weekly league result: every league from the top down, whether the
// player went up, stayed or went down, and the marker's move between them.
// The popup "LeagueWeeklyResultsPopup" of the popup stack.

#include <cstdint>
#include <functional>

#include "engine/Ref.h"
#include "ui/shell/UIAnimatedPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class LeagueListAdapter;
class UIPopup;

class UILeagueWeeklyResultsPopup : public UIAnimatedPopup {
 public:
  static constexpr const char* promoteTextID = "leaderboard_weekly_results_promotion";
  static constexpr const char* remainTextID = "leaderboard_weekly_results_remain";
  static constexpr const char* demoteTextID = "leaderboard_weekly_results_demoted";

  engine::Ref<LeagueListAdapter> listAdapter;
  engine::Ref<engine::GameObject> descriptionTwoLine, descriptionOneLineHolder;
  engine::Ref<engine::ui::Text> descriptionOneLine;
  int32_t previousLeagueIndex = 0, newLeagueIndex = 0;
  std::function<void()> onPopupClosed;

  // The row scrolled to the top: the one above last week's league, clamped.
  static int32_t ScrollRow(int32_t count, int32_t previousLeague);

  void Signal_OnShow(UIPopup* popup);
  void Signal_OnContinueRelease();
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void ClosePopupInternal() override;
  void OnExitAnimationEnded() override;
  void SetScroller(bool fromOnStart);
  void SetOnPopupClosedAction(std::function<void()> action) { onPopupClosed = std::move(action); }

  void Awake() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<UIPopup> popup_;
};
