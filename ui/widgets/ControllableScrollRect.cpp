/*
 * Puts a flag check in front of each drag handler and passes the permitted calls on to the base
 * scroll rect.
 */
#include "ui/widgets/ControllableScrollRect.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ControllableScrollRect, engine::ui::ScrollRect);

void ControllableScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (!canStartDrag) return;
  // Raised before the base handles the drag, so listeners act ahead of it.
  OnUserDrag.Invoke(this);
  ScrollRect::OnBeginDrag(e);
}

void ControllableScrollRect::OnDrag(engine::ui::PointerEventData& e) {
  if (canContinueDrag) ScrollRect::OnDrag(e);
}

void ControllableScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
  if (canContinueDrag) ScrollRect::OnEndDrag(e);
}

void ControllableScrollRect::Fields(engine::FieldVisitor& v) {
  ScrollRect::Fields(v);
  v.Field("canStartDrag", canStartDrag);
  v.Field("canContinueDrag", canContinueDrag);
}
