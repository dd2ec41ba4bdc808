#pragma once
// The club weekly results: every club league from the top down, the club's
// logo moving from the league it played in to the league it plays in now,
// and a line saying whether it went up, stayed or went down. The last step of
// the weekly flow; its continue button leads back to the main page.

#include <cstdint>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class UIClubsWeeklyResultsListAdapter;

class UIClubLeagueWeeklyResultsPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* promoteTextID = "leaderboard_weekly_results_promotion";
  static constexpr const char* remainTextID = "leaderboard_weekly_results_remain";
  static constexpr const char* demoteTextID = "leaderboard_weekly_results_demoted";

  engine::Ref<UIClubsWeeklyResultsListAdapter> listAdapter;
  engine::Ref<engine::GameObject> descriptionTwoLine, descriptionOneLineHolder;
  engine::Ref<engine::ui::Text> descriptionOneLine;
  int32_t previousLeagueIndex = 0, newLeagueIndex = 0;

  // Shows the popup; null when the interface cannot.
  static UIClubLeagueWeeklyResultsPopup* Open();

  void Show() override;
  void SetScroller(bool fromOnStart);
  void Signal_OnContinueRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
