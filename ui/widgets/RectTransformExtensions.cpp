/*
 * Writes edge distances as corner offsets: left and bottom go in as given, right and top negated,
 * so a top of 10 becomes a maximum offset of -10.
 */
#include "ui/widgets/RectTransformExtensions.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

void RectTransformExtensions::SetRectTransform(engine::ui::RectTransform* rect, float top, float bottom, float left,
                                               float right) {
  if (rect == nullptr) return;
  const engine::Vector2 oldMin = rect->offsetMin();
  const engine::Vector2 oldMax = rect->offsetMax();
  rect->SetOffsetMin(engine::Vector2{std::isinf(left) ? oldMin.x : left, bottom});
  rect->SetOffsetMax(engine::Vector2{std::isinf(right) ? oldMax.x : -right, -top});
}
