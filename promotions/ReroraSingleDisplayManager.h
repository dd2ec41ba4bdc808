#pragma once
// Places the offers of a single display component in the interface's shared
// promotion popup, with the component's back step as the popup's close. An
// offer refused because the lobby was busy comes up again once the lobby is
// free, instead of waiting for the next close of another offer.

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

class SingleDisplayComponent;

class ReroraSingleDisplayManager : public engine::MonoBehaviour, public IPromotionComponentManager {
 public:
  // Real seconds between two looks at whether a refused offer may come up now.
  static constexpr float kRetryIntervalSeconds = 1.0f;

  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;
  void OnBackButtonPress();
  engine::GameObject* GetExitButton() override { return nullptr; }
  void OnExitButtonPress() override {}

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<SingleDisplayComponent> displayComponent;

 private:
  float sinceRetryLook_ = 0.0f;
};

}  // namespace Quillon::PromoSystem
