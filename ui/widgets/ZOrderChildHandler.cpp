/*
 * Keeps a sorted list of numbered children alongside the transform's own child order, using a
 * child's place in the list as its sibling index.
 */
#include "ui/widgets/ZOrderChildHandler.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ZOrderChildHandler, engine::Component);

void ZOrderChildHandler::Awake() {
  // Children already present get 0, so negative numbers go before them.
  for (engine::Transform* child : transform()->children()) orderedChilds.emplace_back(0, child);
}

void ZOrderChildHandler::AddChild(engine::Transform* child, int32_t zOrder) {
  if (child == nullptr) return;
  // Stops at the first greater number, so ties go last: adding 1 to 0, 1, 2 gives index 2.
  const auto at = std::find_if(orderedChilds.begin(), orderedChilds.end(), [zOrder](const auto& e) { return e.first > zOrder; });
  const auto index = static_cast<int32_t>(at - orderedChilds.begin());
  orderedChilds.insert(at, {zOrder, child});
  child->SetParent(transform(), true);
  // Must follow SetParent, since the index counts among the new siblings.
  child->SetSiblingIndex(index);
}

void ZOrderChildHandler::RemoveChild(engine::Transform* child, engine::Transform* nextParent) {
  if (child == nullptr || child->parent() != transform()) return;
  orderedChilds.erase(std::remove_if(orderedChilds.begin(), orderedChilds.end(),
                                     [child](const auto& e) { return e.second.get() == child; }),
                      orderedChilds.end());
  if (nextParent != nullptr) child->SetParent(nextParent, true);
}
