#pragma once
// One row of the career rank reward menu: the rank's star threshold, the lock
// over ranks ahead, the marker of the last reached rank, and the rank's free
// prize as a pooled season prize view. The list recycles rows, so every Setup
// returns the row's view first.

#include <cstdint>

#include "career/core/CareerRanksHandler.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "seasonpass/PrizeTrackParts.h"
#include "seasonpass/UISeasonItemData.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class SeasonItemDataFactory;
class UICustomBalloon;
class UISeasonItemPool;

class UICareerScrollerPrizeRow : public engine::MonoBehaviour {
 public:
  using Status = CareerRanksHandler::ItemDataStatus;
  using Type = UISeasonItemData::UISeasonItemType;

  using SeasonItemPoolData = prize_track::PooledSeasonItem;

  static constexpr const char* kMoreStarsKey = "career_prize_get_more_points";
  static constexpr const char* kBubbleKey = "career_get_more_stars";

  int32_t IndexInScroller = -1;
  engine::Ref<engine::GameObject> currentRankFx, claimablePrizesFx;
  engine::Ref<engine::ui::Image> glow;
  engine::Ref<engine::ui::Text> tfRank;
  engine::Ref<engine::Animation> rankAnim;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<UICustomBalloon> bobbleAnim;
  engine::Ref<engine::GameObject> topSide, bottomSide;
  engine::Ref<engine::GameObject> currentRank;
  engine::Ref<engine::Animation> currentRankAnim;
  engine::Ref<engine::ui::Button> btPrize;
  engine::Ref<engine::ui::RectTransform> prizeRect;

  SeasonItemPoolData itemData;
  CareerRanksHandler::CareerProgressionData data;
  bool alreadyClicked = false;
  Status freeItemPrevStatus = Status::LOCKED;

  void Setup(const CareerRanksHandler::CareerProgressionData& rowData, UISeasonItemPool* pool);
  void Refresh();
  void OnPrizeClick();
  void SetLockedObj(bool active);
  void StartHidingCurrentRank();
  void StartShowingCurrentRank();
  void ShowCurrentRankFx();
  void HideCurrentRankFx();
  void StartRankGlowAnim();
  // Gives the view back to its pool.
  void Internal_ReleaseSeasonItem();
  bool Locked() const;

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  static void ToggleGO(engine::GameObject* go, bool active);
  void SetRankRoot(const CareerRanksHandler::CareerProgressionData& rowData);
  UISeasonItemData GenerateFreeItemData(const SeasonItemDataFactory& factory) const;
  void SetupItem(const UISeasonItemData& item, Status prevStatus);
  engine::Ref<UISeasonItemPool> pool_;
};
