#pragma once
// Places the views of a single display component under a placeholder, with
// an exit button on top that closes the display.

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/PromotionComponent.h"

namespace engine {
class Transform;
}

namespace Quillon::PromoSystem {

class SingleDisplayComponent;

class DefaultSingleDisplayManager : public engine::MonoBehaviour, public IPromotionComponentManager {
 public:
  engine::GameObject* GetExitButton() override;
  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;
  void OnExitButtonPress() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Transform> displayPlaceholderTransform;
  engine::Ref<SingleDisplayComponent> component;
  std::any displayHolder;
};

}  // namespace Quillon::PromoSystem
