#pragma once
// Last week's board of the club's league, drawn with the league tab's board
// section under the league's badge and name; outside the weekly flow from the
// league tab, or as a step of the weekly flow (with its continue button),
// after which the weekly results follow.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class ClubsLeagueScroller;
class UIClubLeagueIcon;

class UIClubsLastWeekResultsPopup : public UIDynamic::UIDynamicPopup {
 public:
  // The weekly results after this step of the flow, bound by the composition root.
  static inline std::function<void()> showWeeklyResults;

  engine::Ref<engine::GameObject> continueBtn, topLeagueHolder;
  engine::Ref<engine::ui::Text> leagueName;
  engine::Ref<ClubsLeagueScroller> scroller;
  engine::Ref<UIClubLeagueIcon> leagueIconTop, leagueIconBottom;
  bool inClubWeeklyFlow = false;
  bool exiting = false;

  // Shows the popup and asks for the board; null when the interface cannot.
  static UIClubsLastWeekResultsPopup* Open(bool lastWeekResult, bool inClubWeeklyFlow);

  void Setup(bool lastWeekResult, bool inClubWeeklyFlow);
  bool Subscribed() const { return listToken_ != 0; }
  void Show() override;
  void Hide(bool animate) override;
  void ReceivedLeagueData(const std::vector<RYClubs::ClubLeagueItem>& leagueItems,
                          const std::optional<RYClubs::ClubLeagueItem>& userClubLeagueItem,
                          const std::vector<RYClubs::ClubLeaguePrize>& leaguePrizes, uint32_t timeToEndCompetition,
                          bool lastWeekResult);
  void SetupClubLeagueIcon(int32_t leagueId);
  void Signal_OnButtonClose() override;
  void OnExitAnimationEnded() override;

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Unsubscribe();
  engine::EventToken listToken_ = 0;
};
