#pragma once
// Shows all of its offers side by side, one view each, added as the offers
// arrive and kept while the component is enabled.

#include <any>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/PromotionComponent.h"

namespace engine {
class Transform;
}

namespace Quillon::PromoSystem {

class MultipleDisplayComponent : public engine::MonoBehaviour, public PromotionComponent {
 public:
  void Enable(IPromotionComponentManager* manager) override;
  void OnOfferDeactivated(Offer&) override {}
  void ReceivedObject(std::any view, const std::string& offerId) override;
  void AddDisplayToScene(const std::any& view, const std::string& offerId) override;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void GetNextOffer() override;
};

class MultipleDisplayComponentManager : public engine::MonoBehaviour, public IPromotionComponentManager {
 public:
  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;
  void OnExitButtonPress() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> displayPlaceholderTransform;
  engine::Ref<MultipleDisplayComponent> component;
  std::any displayHolder;
};

}  // namespace Quillon::PromoSystem
