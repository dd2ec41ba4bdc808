/*
 * Fills the list with one row per league and plays the change from last week's league to the new
 * one. SetupleagueData has to run first, since it stores the leagues, the move and the rows that
 * the rest reads; Initialize then sets the callbacks and builds the list, and BeginAnimation
 * starts the chain. Control passes from the fade-out row to OnAnimationOutFinished, on to the
 * fade-in row and to OnAnimationInFinished. That last step drops both callbacks, so another run
 * needs Initialize again.
 */
#include "ranks/LeagueListAdapter.h"

#include <fmt/format.h>

#include <utility>

#include "config/ConfigurationManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "ranks/UILeagueWeeklyResultsItem.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(LeagueListAdapter, engine::ui::RecyclingListView);

void LeagueListAdapterTypes::LeagueIcon::Fields(engine::FieldVisitor& v) {
  v.Field("baseIcon", baseIcon);
  v.Field("iconText", iconText);
  v.Field("textColour", textColour);
}

void LeagueItemViewsHolder::CollectViews() {
  if (root_) leagueItem = root_->gameObject()->GetComponent<UILeagueWeeklyResultsItem>();
}

void LeagueListAdapter::Fields(engine::FieldVisitor& v) {
  RecyclingListView::Fields(v);
  v.Field("leagueIcons", leagueIcons);
  v.Field("confettiHolder", confettiHolder);
  v.Field("confettiPS", confettiPS);
}

std::string LeagueListAdapter::LeagueNameKey(int32_t league) { return fmt::format("ranking_league_cat_{:02d}", league); }

std::string LeagueListAdapter::LevelRangeText(int32_t league) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t min = config != nullptr ? config->GetLeagueLevelRangeMin(league) : 0;
  const int32_t max = config != nullptr ? config->GetLeagueLevelRangeMax(league) : 0;
  std::string text = UIDynamic::LocalizedText("ranking_level_min_max");
  // Only the first occurrence of each mark is replaced, and a text without the mark stays as it
  // is. The 2 is the length of a mark.
  for (const auto& [mark, value] : {std::pair{"$1", min}, std::pair{"$2", max}}) {
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  }
  return text;
}

// Last week's league sits in the middle row, except at the ends, where the list can't scroll
// further: of ten leagues, league 0 is in the bottom row 2 and league 9 in the top row 0.
int32_t LeagueListAdapter::FadeOutRow(int32_t previous, int32_t leagues) {
  if (previous == 0) return 2;
  if (previous == leagues - 1) return 0;
  return 1;
}

// Better leagues stand higher, so a promotion lands one row above the fade-out row and a
// relegation one below: from league 0 row 2 goes to 1, from league 4 row 1 goes to 0 or 2.
int32_t LeagueListAdapter::FadeInRow(promotionState state, int32_t previous, int32_t leagues) {
  switch (state) {
    case promotionState::remain: return FadeOutRow(previous, leagues);
    case promotionState::demote: return previous == leagues - 1 ? 1 : 2;
    case promotionState::promoted: return previous == 0 ? 1 : 0;
  }
  return 1;
}

void LeagueListAdapter::SetupleagueData(int32_t previousLeagueIndex, int32_t newLeagueIndex) {
  currentState = WeeklyLeagueMove::Of(previousLeagueIndex, newLeagueIndex);
  previousLeague = previousLeagueIndex;
  newLeague = newLeagueIndex;
  leagueData.clear();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t count = config != nullptr ? config->GetNumberOfLeagues() : 0;
  for (int32_t league = count - 1; league >= 0; --league) {
    LeagueData row;
    WeeklyLeagueMove::Place(row, league, count, previousLeagueIndex, newLeagueIndex);
    row.leagueName = UIDynamic::LocalizedText(LeagueNameKey(league));
    // No null check is needed here: without a configuration the count is 0 and the loop doesn't
    // run.
    row.reward = config->GetLeaderboardLeaguePrizeAmount(league, 1);
    row.prizeType = config->GetLeaderboardLeaguePrizeType(league, 1);
    // Icons are indexed by league and not by row; a league past their end keeps the default icon.
    if (league < static_cast<int32_t>(leagueIcons.size())) row.iconData = leagueIcons[static_cast<size_t>(league)];
    leagueData.push_back(std::move(row));
  }
}

void LeagueListAdapter::Initialize() {
  animationOutFinishedAction = [this] { OnAnimationOutFinished(); };
  animationInFinishedAction = [this] { OnAnimationInFinished(); };
  ResetItems(GetItemsCount(), false);
  Refresh(false);
}

// A result of 0 also stands for a list with no row in view.
int32_t LeagueListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::unique_ptr<engine::ui::ViewsHolder> LeagueListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<LeagueItemViewsHolder>();
  // Without a template the holder goes back empty, and UpdateViewsHolder skips it for lack of a
  // leagueItem.
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void LeagueListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= GetItemsCount()) return;
  auto* league = dynamic_cast<LeagueItemViewsHolder*>(&holder);
  if (league == nullptr || !league->leagueItem) return;
  const LeagueData& data = leagueData[static_cast<size_t>(holder.itemIndex)];
  league->leagueItem->Setup(data);
  league->leagueItem->gameObject()->SetName("item_" + data.leagueName);
}

UILeagueWeeklyResultsItem* LeagueListAdapter::VisibleRow(int32_t visibleIndex) const {
  auto* holder = dynamic_cast<LeagueItemViewsHolder*>(GetItemViewsHolder(visibleIndex));
  return holder != nullptr ? holder->leagueItem.get() : nullptr;
}

void LeagueListAdapter::BeginAnimation() {
  // The list stays off until OnAnimationInFinished, so a fade that never called back would leave
  // it off.
  SetEnabled(false);
  const int32_t count = GetItemsCount();
  // A row out of view skips its fade: the move still ends and calls back.
  if (UILeagueWeeklyResultsItem* row = VisibleRow(FadeOutRow(previousLeague, count))) {
    row->BeginFadeOut(animationOutFinishedAction);
  } else {
    OnAnimationOutFinished();
  }
}

void LeagueListAdapter::OnAnimationOutFinished() {
  if (currentState == promotionState::promoted) {
    if (confettiHolder) {
      engine::Transform* t = confettiHolder->transform();
      const engine::Vector3 at = t->localPosition();
      // The burst follows the row that fades in: at 140 for the top row, at 0 for the middle one,
      // which a promotion out of the lowest league uses.
      t->SetLocalPosition({at.x, previousLeague != 0 ? 140.0f : 0.0f, 0.0f});
    }
    if (confettiPS) {
      confettiPS->gameObject()->SetActive(true);
      confettiPS->Clear();
      confettiPS->Play();
    }
  }
  const int32_t row = FadeInRow(currentState, previousLeague, GetItemsCount());
  if (UILeagueWeeklyResultsItem* item = VisibleRow(row)) {
    item->BeginFadeIn(animationInFinishedAction);
  } else {
    OnAnimationInFinished();
  }
}

void LeagueListAdapter::OnAnimationInFinished() {
  SetEnabled(true);
  if (currentState == promotionState::promoted && confettiPS) confettiPS->gameObject()->SetActive(false);
  animationOutFinishedAction = nullptr;
  animationInFinishedAction = nullptr;
}
