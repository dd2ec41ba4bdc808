#pragma once
// The leagues from the best down, as the weekly league results show them:
// one row per league, and the move of the player's marker from last week's
// league to the new one (fade out, confetti on a promotion, fade in). The
// list shows three rows; the popup has placed last week's league in view.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/WeeklyLeagueRow.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine
class UILeagueWeeklyResultsItem;

namespace LeagueListAdapterTypes {
struct LeagueIcon {
  std::shared_ptr<engine::Sprite> baseIcon;
  std::string iconText;
  engine::Color textColour = engine::Color::white();
  void Fields(engine::FieldVisitor& v);
};
}  // namespace LeagueListAdapterTypes

struct LeagueData : WeeklyLeagueRow {
  LeagueListAdapterTypes::LeagueIcon iconData;
};

class LeagueItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UILeagueWeeklyResultsItem> leagueItem;
  void CollectViews() override;
};

class LeagueListAdapter : public engine::ui::RecyclingListView {
 public:
  using LeagueIcon = LeagueListAdapterTypes::LeagueIcon;
  using promotionState = WeeklyLeagueMove::State;

  std::vector<LeagueIcon> leagueIcons;
  std::vector<LeagueData> leagueData;
  int32_t previousLeague = 0, newLeague = 0;
  std::function<void()> animationOutFinishedAction, animationInFinishedAction;
  promotionState currentState = promotionState::remain;
  engine::Ref<engine::GameObject> confettiHolder;
  engine::Ref<engine::ParticleSystem> confettiPS;

  // "ranking_league_cat_" and the league in two digits.
  static std::string LeagueNameKey(int32_t league);
  // "ranking_level_min_max" filled with the league's lowest and highest level.
  static std::string LevelRangeText(int32_t league);
  // The row in view (of three) that shows last week's league, and the one
  // that shows the new league, for a move of one league at most.
  static int32_t FadeOutRow(int32_t previous, int32_t leagues);
  static int32_t FadeInRow(promotionState state, int32_t previous, int32_t leagues);

  void SetupleagueData(int32_t previousLeagueIndex, int32_t newLeagueIndex);
  void Initialize();
  void BeginAnimation();
  int32_t GetActualItemIdx() const;

  int32_t GetItemsCount() const override { return static_cast<int32_t>(leagueData.size()); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnAnimationOutFinished();
  void OnAnimationInFinished();
  UILeagueWeeklyResultsItem* VisibleRow(int32_t visibleIndex) const;
};
