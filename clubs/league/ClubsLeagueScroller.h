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
#include "protocol/events.pb.h"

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
  std::optional<protocol::leaderboard> leaderboardsData;

  bool IsLoading() const;
  void SetIsLoading(bool loading);

  void OnShow();
  void SetupScrollSection(const std::vector<RYClubs::ClubLeagueItem>& rows,
                          const std::optional<RYClubs::ClubLeagueItem>& ownRow);
  void StopFill();
  const std::vector<RYClubs::ClubLeagueItem>& GetList() const { return scrollerEntries; }
  const std::optional<RYClubs::ClubLeagueItem>& GetCurrentUserEntry() const { return userData; }
  // Keeps the first visible row to scroll back to after the next fill; not while a fill runs.
  void SaveLastSavedScrollerItemIdx();
  // The weekly player leaderboards reach the shown club board too; it keeps
  // the newest and stops waiting for one.
  void LeaderboardDataResponse(const protocol::leaderboard& data);

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine FillScroller();
  engine::RoutineHandle fill_;
};
