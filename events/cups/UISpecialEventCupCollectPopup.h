#pragma once
// The legacy popup pushed halfway through the progress animation when a
// stage's prize has just been won: the stage's cup (when it gives one), the
// prizes, the player's avatar and cup badge and, for events with a VIP pass,
// the VIP prizes won on top or what the pass would have added. Collecting
// leads on to the cup reward page; closing leaves the page below as it is.

#include <cstdint>
#include <memory>
#include <vector>

#include "config/records/SpecialEventReward.h"
#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/shell/UIPopupWatch.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Sprite;
class Transform;
namespace ui {
class Button;
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class LocalizedText;
class SpecialEventColletVipPrizes;
class SpecialEventCupPrizeInfo;
class SpecialEventCupSO;
class SpecialEventDataSO;
class SpecialEventProgressVipPrizeUI;
class SpecialEventStageDescription;
class UIPopup;
class UISliderElement;

class UISpecialEventCupCollectPopup : public UIScenePanel {
 public:
  // The match's reward page under the popup, a screen above the events;
  // unbound, nothing is told.
  struct Hooks {
    FK_HOOKS_OF("UISpecialEventCupCollectPopup::Hooks", Quillon::Core::Area::kRewards);
    // The popup opened (true) or began to close (false) over the active page.
    FK_HOOK(popupOverActivePage, void(bool opened));
    // The event ended under the popup: the reward page may be left now.
    FK_HOOK(showRewardPageBack, void());
  };
  static Hooks& hooks();

  static int32_t pageExitId();
  // The stage whose prizes are collected; set before the popup is pushed and
  // kept after it closes.
  static inline std::shared_ptr<SpecialEventStageDescription> stageDescription;
  static constexpr float kVipButtonHeight = 66.0f;

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<SpecialEventCupPrizeInfo> prize, prizeWithoutCup;
  engine::Ref<engine::ui::Image> userIcon;
  engine::Ref<UISliderElement> userCup;
  engine::Ref<LocalizedText> title, titleWithoutCup;
  engine::Ref<engine::ui::Button> collectButton, collectButtonWithoutCup;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  std::string collectFxTemplate;
  engine::Ref<engine::GameObject> rootWithCupGO, rootWithoutCupGO;
  engine::Ref<engine::Transform> collectBtContainerWithCup, collectBtContainerWithoutCup;
  engine::Ref<LocalizedText> tfClaimYourRewards, tfAwarded, tfClaimYourRewardsWithoutCup, tfAwardedWithoutCup;
  engine::Ref<engine::GameObject> ContainerVip, ContainerNonVip;
  engine::Ref<SpecialEventColletVipPrizes> vipPassPrizes;
  engine::Ref<LocalizedText> tfGoVip;
  engine::Ref<SpecialEventProgressVipPrizeUI> goVipPrizes;
  engine::Ref<engine::ui::Text> potentialPrizeAmount;
  engine::Color prizeBgNormalColor{1, 1, 1, 1}, prizeBgVipColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::ui::Image>> commonBg;
  std::shared_ptr<engine::Sprite> collectVipSprite, collectNormalSprite;
  std::vector<engine::Ref<engine::ui::Image>> collectBtSprite;
  engine::Color bgNormalColor{1, 1, 1, 1}, bgVipColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::ui::Image>> bg;
  engine::Color strokeNormalColor{1, 1, 1, 1}, strokeVipColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::ui::Image>> stroke;
  engine::Color outlinesNormalColor{1, 1, 1, 1}, outlinesVipColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::ui::Outline>> outlines;
  std::vector<engine::Ref<engine::GameObject>> vipGradientGO;

  // ---- run-time ----
  engine::Ref<engine::GameObject> collectFxParticleSystem;
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  std::shared_ptr<SpecialEventCupSO> soCup;
  bool exiting = false;
  bool redeemed = true;
  bool shouldReceiveCup = true;
  std::vector<SpecialEventReward> rewards;
  // The VIP prizes shown in the VIP container (with the pass), or offered (without).
  std::vector<SpecialEventReward> vipRewardsShown;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The popup's show, beside the registry's OnShow().
  using UIScenePanel::OnShow;
  virtual void OnShow(UIPopup* popup);
  void Signal_OnCollectRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction() { Signal_OnCollectRelease(); }
  void ClosePopupInternal();
  void SetGfxForVip();
  void SetGfxForNonVip();

 private:
  engine::Routine ClosePopupInternalDelayed(float delay);
  SpecialEventCupPrizeInfo* ShownPrize() const;
  engine::Transform* ShownButtonContainer() const;
  engine::ui::Button* ShownButton() const;
  UIPopupWatch popupWatch_;
};
