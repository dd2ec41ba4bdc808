/*
 * Measures the preferred size of its own rect each frame, limits it and writes it back along one
 * axis. The header's Update picks the axis from isVertical: 1 is vertical, 0 horizontal.
 */
#include "ui/widgets/CustomContentSizeFitter.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Layout.h"

ENGINE_REGISTER_TYPE(CustomContentSizeFitter, engine::Component);

engine::ui::RectTransform* CustomContentSizeFitter::rectTransform() {
  if (!m_Rect) m_Rect = engine::ui::RectTransform::Of(gameObject());
  return m_Rect.get();
}

void CustomContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis) {
  engine::ui::RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  float size = engine::ui::LayoutUtility::GetPreferredSize(rect, axis);
  // The smallest size is applied last and so wins over a smaller maxSize: a preferred 300 with
  // maxSize 100 and minSize 120 ends at 120.
  if (checkMaxSize && size > maxSize) size = maxSize;
  if (checkMinSize && size < minSize) size = minSize;
  rect->SetSizeWithCurrentAnchors(axis == 0 ? engine::ui::Axis::Horizontal : engine::ui::Axis::Vertical, size);
}

void CustomContentSizeFitter::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("maxSize", maxSize);
  v.Field("checkMaxSize", checkMaxSize);
  v.Field("minSize", minSize);
  v.Field("checkMinSize", checkMinSize);
  v.Field("isVertical", isVertical);
}
