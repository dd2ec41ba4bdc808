#pragma once
// One card of the shop's POM section: a product of the running POM promotion
// with its store price, its value badge, a bar of owned against required
// copies that counts up after a purchase, its contents and the buy button.
// A completed card either vanishes or shows a sold-out ribbon.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/PomPromotion.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/POMItemUIDataSO.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Quillon::PromoSystem {
class ActionComponent;
class IPromotionComponent;
}  // namespace Quillon::PromoSystem

class UIPOMItem : public engine::MonoBehaviour {
 public:
  static constexpr const char* disapperAnimationName = "ShopPOMItemScale";
  static constexpr const char* soldOutAnimationName = "ShopPOMItemSoldOut";
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kIncompleteWaitSeconds = 0.8f;

  // The card finished its update after a purchase (at once when nothing changed).
  engine::Event<UIPOMItem*> OnAnimationEnded;

  // ---- scene data ----
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::ui::Image> background, background2, gradient, topGradient, insideGradient, stroke, blackStroke,
      insideStroke, bottomStroke, priceUnderLine, progressBar;
  engine::Ref<engine::ui::Text> priceText, progessBarValue;
  engine::Ref<engine::Animation> progressBarValueAnimation;
  engine::Ref<engine::GameObject> stars;
  std::vector<engine::Ref<engine::GameObject>> deactivatedImgs;
  engine::Ref<engine::GameObject> valueGO;
  engine::Ref<engine::ui::Text> multiplierValue, multiplierText;
  engine::Ref<engine::GameObject> percentageGO;
  engine::Ref<engine::ui::Text> percentageValue, percentageText;
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Animation> completedAnimation;
  engine::Ref<engine::ParticleSystem> disappearingParticles, glimpseParticles;
  engine::Ref<engine::ui::Image> glowImage;
  engine::Ref<engine::GameObject> ribbonGO;
  engine::Ref<engine::ui::Text> tfOwned;
  engine::Ref<Quillon::PromoSystem::ActionComponent> actionComponent;
  std::string standard2ItemsContent, standard3ItemsContent;

  void Setup(const Vel_Pom::PomPromoItem& item, const POMItemUIDataSO* style, engine::GameObject* contentTemplate,
             Quillon::PromoSystem::IPromotionComponent* component);
  void SetupPrice(const std::string& price);
  void RefreshPrice();
  void RefreshData(bool animate);
  void OnResize();
  void OnDeactivate();
  bool GetIsVisible() const { return isVisible; }
  void Signal_OnBuyClick();

  engine::Routine AddCompletionBarAmountRoutine(int32_t initialValue, int32_t amount, int32_t totalQuantity);
  engine::Routine DisappearAnimation();
  engine::Routine RibbonAnimation();

  // The badge's text for a multiplier: "x3" for a value, "75%" for a percentage off.
  static std::string MultiplierLabel(float value, bool percentage);

  int32_t ProgressBarLastValue() const { return progessBarLastValue; }
  const std::optional<Vel_Pom::PomPromoItem>& ItemData() const { return itemData; }

  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupCompletionBar(int32_t value, int32_t total);
  void SetupMultiplier(float value);
  void SetupUI();
  void SetupContent(engine::GameObject* contentTemplate);
  void SetOwnedText();
  void SetBarScale(float fill);
  void SetBarLabel(int32_t value, int32_t total);
  bool Completes() const;
  std::string ProductId() const;

  std::optional<POMItemUIDataSO> uiData;
  std::optional<Vel_Pom::PomPromoItem> itemData;
  Quillon::PromoSystem::IPromotionComponent* promotionComponent = nullptr;
  bool isVisible = false;
  int32_t progessBarLastValue = 0;
  bool isDeactivated = false;
  engine::RoutineHandle countUp_{};
};
