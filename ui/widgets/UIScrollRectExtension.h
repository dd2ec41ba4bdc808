#pragma once
// A scroll rectangle that can hold its content's x inside +delta (its left
// side) and -delta (its right side): only a side whose movement type is
// clamped is held, after each drag step, wheel step and late update.

#include "engine/ui/ScrollRect.h"

class UIScrollRectExtension : public engine::ui::ScrollRect {
 public:
  MovementType leftMovementType = MovementType::Elastic;
  MovementType rightMovementType = MovementType::Elastic;
  float delta = 0.1f;

  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnScroll(engine::ui::PointerEventData& e) override;
  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // The limit x passes on a clamped side, if it passes one.
  bool BeyondClampedLimit(float x, float& limit) const;
  void HoldInside(bool stopMovement);
};
