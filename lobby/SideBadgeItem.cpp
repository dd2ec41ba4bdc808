/*
 * Gives SideBadgesHandler one place to ask for a badge's rectangle, size and visibility. Each
 * answer falls back when its scene field is unset, so a caller must still expect a null rectangle
 * or a zero size.
 */
#include "lobby/SideBadgeItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

void SideBadgeItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("MainRectTransform", MainRectTransform);
  v.Field("DesiredSize", DesiredSize);
  v.Field("InteractiveCanvasGroup", InteractiveCanvasGroup);
}

engine::ui::RectTransform* SideBadgeItem::Rect() const {
  if (engine::ui::RectTransform* rect = MainRectTransform.get()) return rect;
  return engine::ui::RectTransform::Of(gameObject());
}

engine::Vector2 SideBadgeItem::Size() const {
  // Both sides must be above 0: a DesiredSize of (120, 0) is ignored as a whole.
  if (DesiredSize.x > 0.0f && DesiredSize.y > 0.0f) return DesiredSize;
  const engine::ui::RectTransform* rect = Rect();
  return rect != nullptr ? rect->size() : engine::Vector2{};
}

void SideBadgeItem::SetVisible(bool visible) const {
  // Without a canvas group the call changes nothing.
  if (engine::ui::CanvasGroup* group = InteractiveCanvasGroup.get()) {
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
  }
}

ENGINE_REGISTER_TYPE(SideBadgeItem, engine::Component);
