/*
 * Holds one rank row's state and the prize views lent to it, and declares the calls that fill,
 * refresh and empty it. Setup receives the rank's config and a pool, and the row has one slot each
 * for the free, first premium and second premium prize. ReleaseSeasonItems is told which pool to
 * work with instead of relying on the stored one. The click handlers take no arguments, so what
 * they act on has to come from the row's own fields.
 */
#pragma once
// One rank row of the season prize track: the rank badge, the progress bars,
// the lock over ranks still ahead, the current-rank marker with its skip
// button, and the rank's free and premium prizes as pooled views. The list
// recycles row objects, so every Setup returns the row's views first.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "seasonpass/PrizeTrackParts.h"
#include "seasonpass/SeasonConfigData.h"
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
class CorvellSeasonBundleData;
class UISeasonDoublePrizeHolder;
class UISeasonItemPool;

class UISeasonScrollerPrizeRow : public engine::MonoBehaviour {
 public:
  using PrizeType = UISeasonItemData::PrizeType;
  using Status = UISeasonItemData::Status;
  using Type = UISeasonItemData::UISeasonItemType;

  using SeasonItemPoolData = prize_track::PooledSeasonItem;

  // Starts at -1, which no zero-based position can equal, so a row that was never placed cannot
  // pass for the first one.
  int32_t IndexInScroller = -1;
  engine::Ref<engine::ui::Image> bg, bgGradient, bgTop, bgTopShadow;
  engine::Ref<engine::GameObject> currentRankFx;
  engine::Ref<engine::ui::Image> currentRankGradientLeft, currentRankGradientRight;
  engine::Ref<engine::GameObject> claimablePrizesFx;
  engine::Ref<engine::ui::Image> rankImg, glow, ballIcon;
  engine::Ref<engine::ui::Text> tfRank;
  engine::Ref<engine::Animation> rankAnim;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<engine::ui::Image> verticalBarExternal, verticalBarExternal2, verticalBarInternal, verticalLinePrize;
  engine::Ref<engine::GameObject> currentRank;
  engine::Ref<engine::Animation> currentRankAnim;
  engine::Ref<engine::ui::Image> horizontalLeftBar, horizontalRightBar;
  engine::Ref<engine::ui::RectTransform> horizontalLeftBarRectTr, horizontalRightBarRectTr;
  // The glow tips that ride on the ends of the two fills.
  engine::Ref<engine::ui::RectTransform> horizontalLeftGlowBar, horizontalRightGlowBar;
  // Four places and four buttons stand against only three item slots, so places and slots do not
  // pair one to one; check a change to one list against the others.
  engine::Ref<engine::ui::RectTransform> premiumItemRect, doubleItem1Rect, doubleItem2Rect, freeItemRect;
  engine::Ref<engine::ui::Button> btPremium, btdoublePremium1, btdoublePremium2, btFree;
  engine::Ref<engine::GameObject> skipRankGo;
  engine::Ref<engine::ui::Image> skipRankBg;
  engine::Ref<engine::Animation> skipRankAnim;
  engine::Ref<UISeasonDoublePrizeHolder> doublePrizeHolder;

  SeasonItemPoolData premiumItemData, premiumItem2Data, freeItemData;
  // Held by value although Setup receives a reference, so the row can still read its config after
  // that call returns.
  RYSeasonPass::SeasonProgressionConfigData data;
  // Shared ownership keeps the bundle data alive for as long as the row points to it, even when
  // other holders let go.
  std::shared_ptr<CorvellSeasonBundleData> seasonBundleData;
  engine::Ref<UISeasonItemPool> itemPool;
  bool thereAreTwoPremiumItems = false;
  bool thereArePremiumText = false;

  void Setup(const RYSeasonPass::SeasonProgressionConfigData& rowData, UISeasonItemPool* seasonItemPool);
  void Refresh();
  void RefreshOnPlayerBecomePremium();
  void ReleaseSeasonItems(UISeasonItemPool* seasonItemPool);
  void SetLockedObj(bool active);
  void ShowSkipRank();
  void HideSkipRank();
  void StartHideSkipRank();
  void StartHidingCurrentRank();
  void StartShowingCurrentRank();
  void ShowCurrentRankFx();
  void HideCurrentRankFx();
  void StartRankGlowAnim();
  bool Locked() const;
  bool CurrentRankShown() const;
  bool SkipRankShown() const;

  void OnFreeClick();
  void OnPremiumClick();
  void OnPremium2Click();
  void OnSkipRankClick();

  void Awake() override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  UISeasonItemData ItemData(PrizeType type, engine::ui::Button* button) const;
  // The slot comes in by reference so that one routine can fill whichever of the three it is
  // given. The earlier status travels beside the new one, which is inside itemData, so the two can
  // be compared.
  void SetupItem(SeasonItemPoolData& slot, engine::ui::RectTransform* place, const UISeasonItemData& itemData,
                 Status prevStatus, bool twoPremium, bool premiumText);
  void SetupButtonsInteractability();
  bool InputAllowed() const;
  void AlreadyClaimedPrizeFeedback(int32_t prizeId);
  void OpenPreviewEmote(int32_t emoteId, bool isPremiumUser);
  void ClaimFrom(engine::ui::Button* button, PrizeType type);
  void PremiumClick(PrizeType type, int32_t prizeId, engine::ui::Button* button);
  // Static, with the row passed as a Ref by value: the routine carries its own handle from step to
  // step instead of a bare this.
  static engine::Routine BlinkAnim(engine::Ref<UISeasonScrollerPrizeRow> self);
};
