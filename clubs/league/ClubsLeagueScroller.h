#pragma once
// The club league board section shared by the league tab and last week's
// results: a loading indicator until a board arrives, a "no results" line
// for an empty one, and the list, refilled by the newest board only.

#include <cstdint>
#include <optional>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}
class ClubsLeagueListAdapter;

class ClubsLeagueScroller : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::GameObject> noResultsGo;
  engine::Ref<ClubsLeagueListAdapter> leaderboardScroller;
  std::vector<RYClubs::ClubLeagueItem> scrollerEntries;
  std::optional<RYClubs::ClubLeagueItem> userData;
  bool fillingScroller = false;
  bool waitingLeaderboardDataResponse = false;
  int32_t lastSavedScrollerItemIdx = 0;

  bool IsLoading() const;
  void SetIsLoading(bool loading);

  void OnShow();
  void SetupScrollSection(const std::vector<RYClubs::ClubLeagueItem>& rows,
                          const std::optional<RYClubs::ClubLeagueItem>& ownRow);
  void StopFill();

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine FillScroller();
  engine::RoutineHandle fill_;
};
