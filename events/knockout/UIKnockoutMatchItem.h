#pragma once
// One row of the knockout bracket: the stage's name, the player on the
// stages reached, the opponent met on the stages played, the stage's free
// and VIP prizes with their collected marks, and after a won match the
// animations that carry the player from the last played stage to the next.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/SpecialEventReward.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/knockout/UIKnockoutMatchElementData.h"

namespace engine {
class Animation;
class GameObject;
class Sprite;
namespace ui {
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class SpecialEventStageDescription;


class UIKnockoutMatchItem : public engine::MonoBehaviour {
 public:
  static constexpr float XBagScaleRegular = 1.25f, YBagScaleRegular = 1.25f;
  static constexpr float XBagScaleBig = 1.8f, YBagScaleBig = 1.8f;

  // Where a row's stage P stands against the player's current stage C.
  struct StageRelations {
    int32_t position = 0, current = 0;
    bool IsStageAlreadyPlayed() const { return position < current; }
    bool IsStageLastPlayed() const { return position == current - 1; }
    bool IsStageToBePlayed() const { return position == current; }
    bool CanShowPlayerProfile() const { return current >= position; }
    bool IsFirstStage() const { return position == 0; }
  };

  // What a reward shows in its icon and text.
  struct RewardLook {
    std::shared_ptr<engine::Sprite> icon;
    std::string text;
    bool hasIcon = false, isCoins = false, isBag = false;
  };
  static RewardLook GetRewardQuantityAndIcon(const SpecialEventReward& reward);
  // A bag's count below its icon: empty below 2, else "3x ".
  static std::string BagQuantityText(int32_t quantity);
  static float BagScale(int32_t quantity, bool haveVipAndFree);

  // ---- scene data ----
  engine::Ref<engine::ui::Text> txtStageName;
  engine::Ref<engine::GameObject> vsBadge, itemLinkRegular, activeMatchGlow, lockedMatchOverlay;
  engine::Ref<engine::ui::Image> activeMatchGlowOutlineImage;
  engine::Ref<engine::ui::Outline> activeMatchGlowImageOutline;
  std::vector<engine::Ref<engine::ui::Image>> lockedMatchOverlayImages;
  engine::Ref<engine::GameObject> playerProfilePicCircle, playerProfileEmpty, playerLevelBadge;
  engine::Ref<engine::ui::Image> playerProfilePicSprite;
  engine::Ref<engine::ui::Text> playerLevelText;
  engine::Ref<engine::GameObject> opponentProfilePicCircle, opponentProfileEmpty, opponentLevelBadge;
  engine::Ref<engine::ui::Image> opponentProfilePicSprite;
  engine::Ref<engine::ui::Text> opponentLevelText;
  engine::Ref<engine::GameObject> noRewardsText;
  engine::Ref<engine::GameObject> freeRewardSection, freeRewardCollected;
  engine::Ref<engine::ui::Text> freeRewardValueText;
  engine::Ref<engine::ui::Image> freeRewardIconSprite;
  engine::Ref<engine::GameObject> vipRewardSection, vipPadlock, vipRewardCollected, vipPadlockIcon, vipPadlockGlowIcon;
  engine::Ref<engine::ui::Text> vipRewardValueText;
  engine::Ref<engine::ui::Image> vipRewardIconSprite;
  engine::Ref<engine::GameObject> vipOnlyBG, vipAndFreeBG;
  engine::Ref<engine::Animation> glowAnimation, vsBadgeAnimation, padlockAnimation, rewardCollectedAnimation,
      vipRewardCollectedAnimation, lockedMatchOverlayAnimation;
  float animationDelay = 1.0f;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventStageDescription> itemStage, currentPlayerStage;
  std::vector<SpecialEventReward> freeRewards, vipRewards;
  UIKnockoutMatchElementData setupElementData;
  bool showVipReward = false, showFreeReward = false, playerHasVipPass = false, needAnimate = false;
  std::string lastOpponentAvatarRequestUrl;
  StageRelations relations;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;

  void SetupItem(const UIKnockoutMatchElementData& elementData);
  void OnVipPassBought();

  void FadeIn_Glow();
  void FadeOut_Glow();
  void FadeOut_LockedMathShadow();
  void Expand_RewardCollected();
  void Expand_VipRewardCollected();
  void Shrink_VipPadlock();
  void Shrink_VsBadge();
  void Expand_VsBadge();

 private:
  void ResetMatchItemComponents();
  void RetrieveEventInfo();
  void SetupRewards();
  bool SetupRewardItem(bool haveVipAndFree, const std::vector<SpecialEventReward>& rewards, engine::ui::Image* sprite,
                       engine::ui::Text* value);
  void SetupPlayerProfile();
  void SetupOppositeProfile();
  void SetupStageDependentComponents();
  void Animate();
  // Runs a step after `delay` unless the row is set up again or gone by then.
  void Schedule(void (UIKnockoutMatchItem::*step)(), float delay);

  uint64_t generation_ = 0;
  engine::EventToken vipToken_ = 0;
  bool vipRegistered_ = false;
};
