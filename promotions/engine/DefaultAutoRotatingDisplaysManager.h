#pragma once
// Places the views of an auto-rotating display under a placeholder, filling
// it, and plays their animations: "EntranceTrigger" when a view comes in,
// "ExitTrigger" when it goes, and waits for the animator's "ExitEnded".

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/engine/PromotionComponent.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Quillon::PromoSystem {

class AutoRotatingDisplaysComponent;

class DefaultAutoRotatingDisplaysManager : public engine::MonoBehaviour, public IPromotionComponentManager {
 public:
  static constexpr const char* EntranceTrigger = "EntranceTrigger";
  static constexpr const char* ExitTrigger = "ExitTrigger";
  static constexpr const char* ExitEnded = "ExitEnded";

  bool ShowDisplay(const std::any& holder) override;
  void RemoveDisplay(bool forceExit) override;
  engine::GameObject* GetExitButton() override { return nullptr; }
  void OnExitButtonPress() override;

  void EnterDisplayAnimation(engine::GameObject* holder);
  engine::Routine ExitDisplayAnimation();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  // Scene data.
  engine::Ref<engine::Transform> displayPlaceholderTransform;
  // State.
  engine::Ref<AutoRotatingDisplaysComponent> component;
  engine::Ref<engine::Animator> displayHolderAnimator;
  engine::Ref<engine::GameObject> displayHolder;
  bool HasExitAnimationEnded = true;

 private:
  void FindComponent();
};

}  // namespace Quillon::PromoSystem
