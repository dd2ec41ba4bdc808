#pragma once
// The club leagues from the top down, as the club weekly results show them:
// one row per league, and the move of the club's logo from the league it
// played in to the league it plays in now (fade out, confetti on a promotion,
// fade in). The rows are found by league, so any number of leagues and a
// jump of more than one league animate the right rows.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "clubs/league/UIClubLeagueWeeklyResultsItem.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class ClubLeagueItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIClubLeagueWeeklyResultsItem> leagueItem;
  void CollectViews() override;
};

class UIClubsWeeklyResultsListAdapter : public SnappingRecyclingListView {
 public:
  using promotionState = WeeklyLeagueMove::State;
  using DataStore = engine::ui::RecyclingDataStore<ClubWeeklyLeagueData>;

  std::shared_ptr<DataStore> Data;
  std::vector<ClubWeeklyLeagueData> leagueData;
  int32_t previousLeague = 0, newLeague = 0;
  std::function<void()> animationOutFinishedAction, animationInFinishedAction;
  promotionState currentState = promotionState::remain;
  engine::Ref<engine::GameObject> confettiHolder;
  engine::Ref<engine::ParticleSystem> confettiPS;

  // The first row in view that keeps last week's league second from the top
  // (first for the top league, third for the lowest), clamped to the list.
  static int32_t ScrollIndex(int32_t count, int32_t previousLeague);
  // The list's item of a league: the top league is item 0.
  static int32_t ItemOfLeague(int32_t count, int32_t league) { return count - 1 - league; }

  void SetupleagueData(int32_t previousLeagueIndex, int32_t newLeagueIndex);
  void Initialize();
  void OnDataRetrieved(std::vector<ClubWeeklyLeagueData> newItems);
  void BeginAnimation();
  void AnimateFadeOut();
  void AnimateFadeIn();
  int32_t GetActualItemIdx() const;
  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }
  bool Animating() const { return animationInFinishedAction != nullptr; }

  int32_t GetItemsCount() const override { return Count(); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  int32_t IGetItemsCount() override { return Count(); }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  void StartList();
  void OnAnimationOutFinished();
  void OnAnimationInFinished();
  // The row of a league, scrolled into view when it is not.
  UIClubLeagueWeeklyResultsItem* RowOfLeague(int32_t league);
  bool started_ = false;
};
