#pragma once
// The progress panel of an event that sells a VIP pass: the plain bar with a
// second track of VIP prizes over the stages that have one, the VIP look for
// pass holders (infinite lives, VIP colours and background), VIP buttons,
// idle bounces and locked prizes for the others, and the unlock played once
// the pass has just been bought.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui
class SpecialEventProgressVipPrizeUI;
class UIPulseEffect;

class UISpecialEventProgressPanelVip : public UISpecialEventProgressPanel {
 public:
  static constexpr float smallRewardSize = 60.0f;
  static constexpr float bigRewardSize = 70.0f;

  // ---- scene data ----
  std::string vipPrizeProgressItem;  // template of a VIP prize item
  engine::Ref<engine::ui::RectTransform> vipProgressBar;
  engine::Ref<engine::GameObject> vipBtGo, vipBonusGo;
  engine::Ref<engine::ui::Text> tfVipBonus;
  engine::Ref<engine::ui::Image> vipBarBg;
  engine::Color vipBarBgColor = engine::Color::white(), vipBarVipBgColor = engine::Color::white();
  engine::Color vipTextColor = engine::Color::white(), vipTextColorOutline = engine::Color::black();
  engine::Color vipProgressActiveColor = engine::Color::white(), vipProgressPlaceholderColor = engine::Color::white();
  engine::Ref<engine::GameObject> infiniteLifeGO, lifesContainerGO;
  std::vector<engine::Ref<engine::ui::Button>> goVipBt;
  engine::Ref<engine::GameObject> bgNormal, bgVip;
  engine::Ref<engine::ui::Text> vipButtonText;
  engine::Ref<UIPulseEffect> pulseEffect;
  std::vector<engine::Ref<engine::GameObject>> fxs;
  bool animateLifes = true;
  bool animateVipPrizes = true;
  float baseTimeBetweenLifeAnimation = 5.0f;
  float waitTimeBetweenSingleAnimation = 0.3f;
  float randomTimeBetweenLifeAnimation = 2.0f;
  float baseTimeBetweenPrizeAnimation = 3.0f;
  float randomTimeBetweenPrizeAnimation = 1.5f;

  // ---- run-time ----
  std::vector<engine::Ref<SpecialEventProgressVipPrizeUI>> vipProgressItemList;
  // Stage index -> index in the VIP item list, -1 for a stage without one.
  std::map<int32_t, int32_t> commonToVipReward;
  bool hasVipPass = false;
  float remainingLifeTime = 0;
  float remainingPrizeTime = 0;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;

  void Setup(bool usePrev, bool interactable) override;
  void ToggleProgress() override;
  void AnimateVipBt() override;
  void SetForMatchmaking();
  void TriggerVipAnimation();
  void Signal_OnVipRelease();
  void Signal_OnMoreLivesVipRelease();
  // On the country competition's progress page the track's tap opens its information popup.
  void Signal_OnInfoRelease();
  void HandleVipButtonRelease(ReroraAnalyticsEvents::VipPassPlacement placement);
  void SetupVipProgressBar();
  void ClearUI();
  void SetGfxForVip();
  void SetGfxForNotVip();
  // The VIP look of the plain bar's items (also a step of the unlock).
  void SetBarItemsForVip();
  // Seconds of the panel's clip "SPProgress@Vip"; 0 without it.
  float VipClipLength() const;

 protected:
  void BeforeStageActivates(SpecialEventProgressUI& item) override;
  void AfterStageActivates(int32_t stageIndex) override;
  void OnLateArtApplied() override;

 private:
  int32_t CurrentPosition() const;
  static engine::Routine WaitAndUnlockVipPrizes(engine::Ref<UISpecialEventProgressPanelVip> self, float animationLength);
  static engine::Routine ActiveLifesAnimation(engine::Ref<UISpecialEventProgressPanelVip> self);
};
