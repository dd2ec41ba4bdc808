#pragma once
// Places a cyclic table on screen: its arrows and dots row under their
// placeholders, the first view sliding in from the right, and each later
// view sliding in from the side of the move while the old one slides out.

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "promotions/engine/IPromotionCyclicTableComponentManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace Quillon::PromoSystem {

class CyclicTable;

class DefaultCyclicTableManager : public engine::MonoBehaviour, public IPromotionCyclicTableComponentManager {
 public:
  // Local units per second of a slide.
  static constexpr float SlideSpeed = 10.0f;

  engine::GameObject* GetExitButton() override;
  void OnExitButtonPress() override;
  bool SwitchDisplay(const std::any& holder, DisplayDirection direction) override;
  void RemoveTable() override;

  // Moves `target` left (from the right) or right (from the left) until it
  // reaches `x`; one that leaves is detached there, else it stops exactly on `x`.
  engine::Routine PlayFromRightAnimation(engine::Ref<engine::GameObject> target, float x, bool leaving);
  engine::Routine PlayFromLeftAnimation(engine::Ref<engine::GameObject> target, float x, bool leaving);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  // Scene data.
  engine::Ref<engine::Transform> previousOfferArrowTransform, nextOfferArrowTransform, dotsParentTransform,
      displayPlaceholderTransform;

  // State.
  engine::Ref<engine::ui::RectTransform> contentRoot;
  std::any displayHolder;
  engine::Ref<CyclicTable> component;

 private:
  void FindParts();
  void PlaceExitButton(engine::GameObject* exitButton, engine::GameObject* holder);
};

}  // namespace Quillon::PromoSystem
