/*
 * Lets the base scroll rectangle act first and then checks the x it left: drag and late update
 * write the limit back, while a wheel step only stops the movement and leaves the position to the
 * next late update.
 */
#include "ui/widgets/UIScrollRectExtension.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIScrollRectExtension, engine::ui::ScrollRect);

// Writes limit only when it returns true. With delta 0.1 and the left side clamped, x = 5 gives
// 0.1, while x = 0.1 itself still counts as inside.
bool UIScrollRectExtension::BeyondClampedLimit(float x, float& limit) const {
  if (x > delta && leftMovementType == MovementType::Clamped) {
    limit = delta;
    return true;
  }
  if (x < -delta && rightMovementType == MovementType::Clamped) {
    limit = -delta;
    return true;
  }
  return false;
}

void UIScrollRectExtension::HoldInside(bool stopMovement) {
  engine::ui::RectTransform* rect = content();
  if (rect == nullptr) return;
  engine::Vector2 position = rect->anchoredPosition();
  float limit = 0.0f;
  if (!BeyondClampedLimit(position.x, limit)) return;
  position.x = limit;
  rect->SetAnchoredPosition(position);
  // A drag step corrects the position alone; the late update also ends the movement, so it does
  // not carry on past the limit.
  if (stopMovement) StopMovement();
}

void UIScrollRectExtension::OnDrag(engine::ui::PointerEventData& e) {
  ScrollRect::OnDrag(e);
  HoldInside(false);
}

void UIScrollRectExtension::OnScroll(engine::ui::PointerEventData& e) {
  ScrollRect::OnScroll(e);
  engine::ui::RectTransform* rect = content();
  float limit = 0.0f;
  if (rect != nullptr && BeyondClampedLimit(rect->anchoredPosition().x, limit)) StopMovement();
}

void UIScrollRectExtension::LateUpdate() {
  ScrollRect::LateUpdate();
  HoldInside(true);
}

void UIScrollRectExtension::Fields(engine::FieldVisitor& v) {
  ScrollRect::Fields(v);
  v.Field("leftMovementType", leftMovementType);
  v.Field("rightMovementType", rightMovementType);
  v.Field("delta", delta);
}
