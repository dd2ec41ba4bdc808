/*
 * Builds the list of club leagues and runs the weekly move animation as a chain of callbacks.
 * SetupleagueData fills leagueData, Initialize copies it into the list's store and creates the two
 * fade callbacks, and BeginAnimation then starts the chain: fade-out on the old league's row,
 * confetti if promoted, fade-in on the new league's row. The steps share currentState,
 * previousLeague and newLeague, so the three calls have to come in that order.
 */
#include "clubs/league/UIClubsWeeklyResultsListAdapter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "clubs/pages/ClubPageTexts.h"
#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_TYPE(UIClubsWeeklyResultsListAdapter, engine::ui::RecyclingListView);

namespace {
// Vertical step in local units between neighbouring rows, used to lift or lower the confetti.
constexpr float kConfettiRowHeight = 140.0f;
}

void ClubLeagueItemViewsHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) leagueItem = r->gameObject()->GetComponent<UIClubLeagueWeeklyResultsItem>();
}

void UIClubsWeeklyResultsListAdapter::Fields(engine::FieldVisitor& v) {
  RecyclingListView::Fields(v);
  v.Field("confettiHolder", confettiHolder);
  v.Field("confettiPS", confettiPS);
}

void UIClubsWeeklyResultsListAdapter::Start() { StartList(); }

void UIClubsWeeklyResultsListAdapter::StartList() {
  // Start and Initialize both come through here, in either order; the flag lets the base Start run
  // just once.
  if (started_) return;
  started_ = true;
  RecyclingListView::Start();
}

int32_t UIClubsWeeklyResultsListAdapter::ScrollIndex(int32_t count, int32_t previousLeague) {
  // With 6 leagues, last week's league 3 is item 2 and the result is 1, so it sits second. League
  // 5 gives -1, raised to 0; league 0 gives 4, lowered to 3. The inner max keeps the upper bound
  // from falling below 0 in lists shorter than three, which std::clamp doesn't allow.
  return std::clamp(count - 2 - previousLeague, 0, std::max(0, count - 3));
}

void UIClubsWeeklyResultsListAdapter::SetupleagueData(int32_t previousLeagueIndex, int32_t newLeagueIndex) {
  currentState = WeeklyLeagueMove::Of(previousLeagueIndex, newLeagueIndex);
  previousLeague = previousLeagueIndex;
  newLeague = newLeagueIndex;
  leagueData.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t count = config != nullptr ? config->GetNumberOfClubLeagues() : 0;
  // Counts down so that a row's position equals ItemOfLeague. Without a configuration the count is
  // 0, so the body, which uses config unchecked, doesn't run.
  for (int32_t league = count - 1; league >= 0; --league) {
    ClubWeeklyLeagueData row;
    WeeklyLeagueMove::Place(row, league, count, previousLeagueIndex, newLeagueIndex);
    row.leagueName = clubs_pages::Text("club_league_cat_" + std::to_string(league));
    row.reward = config->GetClubLeaguePrizeAmount(league, 1);
    row.prizeType = config->GetClubLeaguePrizeType(league, 1);
    row.leagueIndex = league;
    leagueData.push_back(std::move(row));
  }
}

void UIClubsWeeklyResultsListAdapter::Initialize() {
  StartList();
  animationOutFinishedAction = [this] { OnAnimationOutFinished(); };
  animationInFinishedAction = [this] { OnAnimationInFinished(); };
  Data = std::make_shared<DataStore>(this, false);
  // Passed by value, so leagueData stays filled while the store gets its own copy.
  OnDataRetrieved(leagueData);
  Refresh(false);
}

void UIClubsWeeklyResultsListAdapter::OnDataRetrieved(std::vector<ClubWeeklyLeagueData> newItems) {
  if (Data == nullptr) Data = std::make_shared<DataStore>(this, false);
  // Emptied first, so a second call replaces the rows instead of appending to them.
  Data->ResetItems({});
  Data->InsertItemsAtEnd(std::move(newItems));
}

// Item index of the first row holder, or 0 when there is none; subtracting it turns a list item
// into a position on screen.
int32_t UIClubsWeeklyResultsListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::unique_ptr<engine::ui::ViewsHolder> UIClubsWeeklyResultsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<ClubLeagueItemViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void UIClubsWeeklyResultsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // Count() is 0 without a store, so this check also guards the use of Data below.
  if (holder.itemIndex < 0 || holder.itemIndex >= Count()) return;
  auto* row = dynamic_cast<ClubLeagueItemViewsHolder*>(&holder);
  if (row == nullptr || !row->leagueItem) return;
  const ClubWeeklyLeagueData& data = (*Data)[holder.itemIndex];
  row->leagueItem->Setup(data);
  row->leagueItem->gameObject()->SetName("item_" + data.leagueName);
}

UIClubLeagueWeeklyResultsItem* UIClubsWeeklyResultsListAdapter::RowOfLeague(int32_t league) {
  const int32_t count = Count();
  if (league < 0 || league >= count) return nullptr;
  const int32_t item = ItemOfLeague(count, league);
  // Aims one item higher so the wanted row has a neighbour above it: of 6 items, item 2 scrolls to
  // 1, item 0 to 0 and item 5 to 3. The holder is looked up again afterwards, since scrolling
  // changes which rows have one.
  if (GetItemViewsHolderIfVisible(item) == nullptr) ScrollTo(std::clamp(item - 1, 0, std::max(0, count - 3)), 0.0f, 0.0f);
  auto* holder = dynamic_cast<ClubLeagueItemViewsHolder*>(GetItemViewsHolderIfVisible(item));
  return holder != nullptr ? holder->leagueItem.get() : nullptr;
}

void UIClubsWeeklyResultsListAdapter::BeginAnimation() {
  // Enabled again in OnAnimationInFinished, so each step of the chain must lead on to the next,
  // even when a row is missing.
  SetEnabled(false);
  AnimateFadeOut();
}

void UIClubsWeeklyResultsListAdapter::AnimateFadeOut() {
  // A league outside the list skips its fade: the move still ends and calls back.
  if (UIClubLeagueWeeklyResultsItem* row = RowOfLeague(previousLeague)) {
    row->BeginFadeOut(animationOutFinishedAction);
  } else {
    OnAnimationOutFinished();
  }
}

void UIClubsWeeklyResultsListAdapter::OnAnimationOutFinished() {
  if (currentState == promotionState::promoted) {
    // The confetti goes over the new league's row, which may need scrolling into view first.
    RowOfLeague(newLeague);
    const int32_t row = ItemOfLeague(Count(), newLeague) - GetActualItemIdx();
    // Activated first: a first activation would place the holder where the editor put it.
    if (confettiPS) confettiPS->gameObject()->SetActive(true);
    if (confettiHolder) {
      engine::Transform* t = confettiHolder->transform();
      const engine::Vector3 at = t->localPosition();
      // Row 1 is the zero height: row 0 puts the confetti at 140, row 2 at -140. The holder keeps
      // its x.
      t->SetLocalPosition({at.x, kConfettiRowHeight * static_cast<float>(1 - row), 0.0f});
    }
    if (confettiPS) {
      // Drops particles left from an earlier run before the new burst.
      confettiPS->Clear();
      confettiPS->Play();
    }
  }
  AnimateFadeIn();
}

void UIClubsWeeklyResultsListAdapter::AnimateFadeIn() {
  if (UIClubLeagueWeeklyResultsItem* row = RowOfLeague(newLeague)) {
    row->BeginFadeIn(animationInFinishedAction);
  } else {
    OnAnimationInFinished();
  }
}

void UIClubsWeeklyResultsListAdapter::OnAnimationInFinished() {
  SetEnabled(true);
  if (currentState == promotionState::promoted && confettiPS) confettiPS->gameObject()->SetActive(false);
  // Clearing these makes Animating() false; Initialize must create them again before another
  // BeginAnimation.
  animationOutFinishedAction = nullptr;
  animationInFinishedAction = nullptr;
}
