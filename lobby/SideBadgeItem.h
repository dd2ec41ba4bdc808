#pragma once
// One card of a side-badge group: what the handler moves, fades and sizes.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

class SideBadgeItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> MainRectTransform;
  // The size of the entering and leaving offsets; the rectangle's own size when not above 0.
  engine::Vector2 DesiredSize;
  engine::Ref<engine::ui::CanvasGroup> InteractiveCanvasGroup;

  void Fields(engine::FieldVisitor& v) override;

  // MainRectTransform, else the object's own rectangle.
  engine::ui::RectTransform* Rect() const;
  engine::Vector2 Size() const;
  // Alpha and interactivity together, when the badge has a canvas group.
  void SetVisible(bool visible) const;
};
