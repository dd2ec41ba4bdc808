#pragma once
// The button of a display template that runs one action of the offer shown,
// and shows how often it may still run.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/IOfferDependent.h"
#include "promotions/engine/OfferKinds.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

namespace Quillon::PromoSystem {

class IPromotionComponent;

class ActionComponent : public engine::MonoBehaviour, public IOfferDependent {
 public:
  // Takes the action's id; binds to the action's offer when it has none.
  void SetupData(const ActionConfig& actionConfig);
  bool SetOffer(Offer* value) override;
  void SetPromotionComponent(IPromotionComponent* component) { promotionComponent = component; }
  // What a press of the button runs.
  void ExecuteAction();
  void UpdateSlider();

  const std::string& ActionID() const { return actionId; }
  Offer* CurrentOffer() const { return offer; }

  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  std::string actionId;
  engine::Ref<engine::ui::Slider> SliderLimit;
  engine::Ref<engine::ui::Text> TextLimit;
  bool DisableOnLimit = false;
  bool DestroyOnLimit = false;
  std::string separator = "/";

 private:
  // The offer, while the promotion system still holds it; null once it went.
  Offer* LiveOffer();

  Offer* offer = nullptr;
  IPromotionComponent* promotionComponent = nullptr;
  engine::Ref<engine::ui::Button> button;
};

}  // namespace Quillon::PromoSystem
