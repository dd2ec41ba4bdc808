/*
 * Checks that a list's row templates have a usable size, logging each one that does not.
 */
#include "ui/widgets/MultipleTemplatesParam.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace {
bool HasArea(const engine::ui::RecyclingView& view, const engine::ui::RectTransform& row) {
  const engine::Vector2 size = row.size();
  if (size.x > 0.0f && size.y > 0.0f) return true;
  engine::Debug::LogError("List " + view.name() + ": the row template " + row.gameObject()->name() +
                          " has no width or height");
  return false;
}
}  // namespace

bool MultipleTemplatesParam::InitIfNeeded(const engine::ui::RecyclingView& view) const {
  bool valid = true;
  if (const engine::ui::RectTransform* own = view.itemTemplate.get()) valid = HasArea(view, *own);
  for (const auto& alternative : alternativeTemplates) {
    // HasArea stands before valid so that it runs even after a failure: with two flat templates,
    // both are logged in one call.
    if (const engine::ui::RectTransform* row = alternative.get()) valid = HasArea(view, *row) && valid;
  }
  return valid;
}
