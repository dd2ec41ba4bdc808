/*
 * Finds a section's canvas on demand and exposes its scroll anchor as a field.
 */
#include "ui/widgets/UIScrollableArea.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIScrollableArea, engine::Component);
ENGINE_REGISTER_TYPE(UIScrollableUpdateableArea, UIScrollableArea);

engine::ui::Canvas* UIScrollableArea::LocalCanvas() {
  // The flag, not the pointer, records the lookup, so a section without a canvas is not searched
  // again.
  if (!localCanvasLooked) {
    localCanvas = GetComponent<engine::ui::Canvas>();
    localCanvasLooked = true;
  }
  return localCanvas.get();
}

void UIScrollableArea::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scrollAnchor", scrollAnchor);
}
