/*
 * Recomputes an element's horizontal anchored position from its current width at each update, so a
 * change of width is followed without a notice. The vertical position is kept.
 */
#include "ui/widgets/RectTransformPositionByDimension.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(RectTransformPositionByDimension::AnchorSide, Left, Right);
ENGINE_REGISTER_TYPE(RectTransformPositionByDimension, engine::Component);

void RectTransformPositionByDimension::Update() {
  engine::ui::RectTransform* rect = rectTransform.get();
  if (rect == nullptr) return;
  // With a right value of 300 and a width of 120, x becomes 180; a left value of 40 gives -40.
  const float x = anchorSide == AnchorSide::Right ? desiredOffsettedValueRight - rect->rect().width : -desiredOffsettedValueLeft;
  rect->SetAnchoredPosition(engine::Vector2{x, rect->anchoredPosition().y});
}

void RectTransformPositionByDimension::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("desiredOffsettedValueLeft", desiredOffsettedValueLeft);
  v.Field("desiredOffsettedValueRight", desiredOffsettedValueRight);
  v.Field("anchorSide", anchorSide);
  v.Field("rectTransform", rectTransform);
}
