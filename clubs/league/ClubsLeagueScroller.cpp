/*
 * Runs the refills of one board section: a board goes from SetupScrollSection into scrollerEntries
 * and userData, then through the FillScroller routine into the list, while an empty one turns on
 * noResultsGo instead. fill_ holds the running routine and StopFill drops it before a new one
 * starts, so two fills of this section do not run side by side. OnShow starts the list view and
 * decides from the list's row count whether the loading indicator shows.
 */
#include "clubs/league/ClubsLeagueScroller.h"

#include "clubs/league/ClubsLeagueListAdapter.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void ClubsLeagueScroller::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("noResultsGo", noResultsGo);
  v.Field("leaderboardScroller", leaderboardScroller);
  v.Field("lastSavedScrollerItemIdx", lastSavedScrollerItemIdx);
}

bool ClubsLeagueScroller::IsLoading() const { return loadingFillScroller && loadingFillScroller->activeSelf(); }

void ClubsLeagueScroller::SetIsLoading(bool loading) { Show(loadingFillScroller, loading); }

void ClubsLeagueScroller::OnShow() {
  Show(noResultsGo, false);
  Show(loadingFillScroller, false);
  waitingLeaderboardDataResponse = false;
  ClubsLeagueListAdapter* list = leaderboardScroller.get();
  if (list != nullptr) list->InitialiseScroller();
  // Asked after InitialiseScroller: a list without rows, or no list at all, leaves the indicator
  // on until SetupScrollSection turns it off.
  SetIsLoading(list == nullptr || !list->Initialised() || list->Count() == 0);
  if (list != nullptr) list->HideTopAndBottomCards();
}

void ClubsLeagueScroller::StopFill() {
  if (fill_.valid()) StopRoutine(fill_);
  fill_ = {};
  fillingScroller = false;
  if (ClubsLeagueListAdapter* list = leaderboardScroller.get()) list->gameObject()->SetActive(true);
  waitingLeaderboardDataResponse = false;
}

void ClubsLeagueScroller::SaveLastSavedScrollerItemIdx() {
  if (fillingScroller) return;
  if (const ClubsLeagueListAdapter* list = leaderboardScroller.get()) lastSavedScrollerItemIdx = list->GetActualItemIdx();
}

void ClubsLeagueScroller::LeaderboardDataResponse(const protocol::leaderboard& data) {
  leaderboardsData = data;
  waitingLeaderboardDataResponse = false;
}

void ClubsLeagueScroller::SetupScrollSection(const std::vector<RYClubs::ClubLeagueItem>& rows,
                                             const std::optional<RYClubs::ClubLeagueItem>& ownRow) {
  SetIsLoading(false);
  if (rows.empty()) {
    Show(noResultsGo, true);
    return;
  }
  userData = ownRow;
  scrollerEntries = rows;
  StopFill();
  // On an inactive object the board is kept in scrollerEntries without a fill.
  if (gameObject()->activeInHierarchy()) fill_ = StartRoutine(FillScroller());
}

engine::Routine ClubsLeagueScroller::FillScroller() {
  ClubsLeagueListAdapter* list = leaderboardScroller.get();
  if (list != nullptr) {
    // Initialize ends a fill of an older board still running on the list;
    // turning the list off and on for that would re-enable every row's views.
    fillingScroller = true;
    Show(noResultsGo, false);
    if (!list->gameObject()->activeSelf()) list->gameObject()->SetActive(true);
    list->Initialize(userData, scrollerEntries);
    if (lastSavedScrollerItemIdx >= 0 && lastSavedScrollerItemIdx < static_cast<int32_t>(scrollerEntries.size()))
      list->ScrollTo(lastSavedScrollerItemIdx);
    fillingScroller = false;
  }
  // The wait lets SetupScrollSection store the handle first; cleared any earlier, fill_ could be
  // overwritten by that assignment and go on naming a finished routine.
  co_await engine::NextFrame{};
  fill_ = {};
}

ENGINE_REGISTER_TYPE(ClubsLeagueScroller, engine::Component);
