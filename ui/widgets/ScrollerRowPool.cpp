/*
 * Makes the row objects that a scrolling list reuses, and measures a rectangle's height in world
 * units.
 */
#include "ui/widgets/ScrollerRowPool.h"

#include "engine/Debug.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"

namespace ScrollerRowPool {

engine::GameObject* NewRow(const std::string& templateName, engine::GameObject* parent, int32_t number,
                           std::optional<float> height, const std::string& owner) {
  const std::shared_ptr<engine::Template> source = engine::Template::Load(templateName);
  if (!source) {
    engine::Debug::LogError(owner + ": no row template \"" + templateName + "\"");
    return nullptr;
  }
  engine::GameObject* row = engine::Instantiate(source, parent);
  // A failed instantiation returns null without a log entry, so callers must check the result.
  if (row == nullptr) return nullptr;
  row->SetName("item" + std::to_string(number));
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(row)) {
    rect->SetAnchoredPosition({0, 0});
    // Without a height the row keeps the size its template gave it.
    if (height) rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, *height);
  }
  row->transform()->SetLocalScale(engine::Vector3::one());
  return row;
}

float WorldHeight(const engine::ui::RectTransform* rect) {
  if (rect == nullptr) return 0.0f;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners run from bottom left to top left first, so this measures the left edge.
  return corners[1].y - corners[0].y;
}

}  // namespace ScrollerRowPool
