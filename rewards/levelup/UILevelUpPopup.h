#pragma once
// The popup that congratulates the player on a new level during the reward
// sequence, shows the level's currency reward and pays it once: by the
// collect button, the back key or a forced removal, whichever comes first.
// Half-way through its exit it tells the reward page that the level-up step
// is over.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIDynamicPopup.h"

class UILevelUpPopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr float kCloseDelay = 0.65f;
  static constexpr float kBackgroundHeight = 460.0f;
  static constexpr float kCollectButtonSpeed = 1.5f;

  // Scene data.
  engine::Ref<engine::ui::Text> tfCongrats, tfLevelUp, tfLevel, tfRewardLabel, tfRewardAmount, tfShareFacebook;
  engine::Ref<engine::ui::Button> collectBtn;
  engine::Ref<engine::ui::Button> shareOnTwitterBtn;
  engine::Ref<engine::ui::Graphic> iconHardCurrency, iconSoftCurrency;
  engine::Ref<engine::ui::Graphic> iconCash2, iconGold2;
  engine::Ref<engine::Animation> internalAnim;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;
  engine::Ref<engine::GameObject> state1, state2;
  engine::Ref<engine::ui::RectTransform> bgRectTransform;

  void Setup(int32_t level);
  void Signal_OnCollectRelease();
  void OnBackButtonAction() { Signal_OnCollectRelease(); }
  void OnForcedRemove();
  void ClosePopup();

  void ManageBackButton() override { Signal_OnCollectRelease(); }
  void ClosePopupInternal() override;
  void Update() override;

  int32_t RewardAmount() const { return levelUpRewardAmount; }
  bool IsHardCurrency() const { return isHardCurrency; }
  bool Collected() const { return collected; }
  bool NotifiedReward() const { return notifiedReward; }
  int32_t Level() const { return level_; }
  engine::GameObject* IconBaseCash() const { return iconBaseCash.get(); }
  engine::GameObject* IconBaseGold() const { return iconBaseGold.get(); }
  engine::ParticleSystem* CollectFx() const { return collectFxParticleSystem.get(); }

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PageInitialize();
  void InstantiateCurrencyIcon();
  void SetIconParent(engine::GameObject* icon, engine::Transform* parent);
  void PlayInternalAnimations();
  void Pay();
  void EndExit();
  engine::Routine CloseDelayed(float delay);

  engine::Ref<engine::GameObject> iconBaseCash, iconBaseGold;
  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
  int32_t levelUpRewardAmount = 0;
  int32_t level_ = 0;
  bool isHardCurrency = false;
  bool collected = false;
  bool inputEnabled = true;
  bool notifiedReward = false;
  bool pageInitialized = false;
};
