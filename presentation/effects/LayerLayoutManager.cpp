/*
 * Keeps a set of layouts, a set of layer objects and one number, the greatest layer among the
 * layouts. A change of layouts recomputes the number and re-toggles objects only if it moved,
 * while an object that joins is checked by itself against the current number. The sets hold plain
 * pointers and own nothing, so an entry has to be removed before it dies.
 */
#include "presentation/effects/LayerLayoutManager.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "presentation/effects/LayerLayout.h"
#include "presentation/effects/LayerObject.h"

ENGINE_REGISTER_TYPE(LayerLayoutManager, engine::Component);

namespace {

template <class T>
bool Contains(const std::vector<T*>& set, T* item) {
  return std::find(set.begin(), set.end(), item) != set.end();
}

}  // namespace

void LayerLayoutManager::AddLayerLayout(LayerLayout* layout) {
  if (layout == nullptr || Contains(activeLayouts_, layout)) return;
  activeLayouts_.push_back(layout);
  if (ComputeMaxLayer()) NotifyTopLayerChanged();
}

void LayerLayoutManager::RemoveLayerLayout(LayerLayout* layout) {
  auto it = std::find(activeLayouts_.begin(), activeLayouts_.end(), layout);
  if (it == activeLayouts_.end()) return;
  activeLayouts_.erase(it);
  if (ComputeMaxLayer()) NotifyTopLayerChanged();
}

void LayerLayoutManager::AddLayerObject(LayerObject* object) {
  if (object == nullptr || Contains(activeObjects_, object)) return;
  activeObjects_.push_back(object);
  // Only hiding is needed: LayerObject::OnEnable has already shown the object before it joins.
  if (object->layer < topLayerValue_) object->ToggleVisibility(false);
}

void LayerLayoutManager::RemoveLayerObject(LayerObject* object) {
  auto it = std::find(activeObjects_.begin(), activeObjects_.end(), object);
  if (it != activeObjects_.end()) activeObjects_.erase(it);
}

bool LayerLayoutManager::ComputeMaxLayer() {
  // Starting at 0 sets a floor: layers 1 and 3 give 3, while an empty set or a lone -2 gives 0.
  int32_t top = 0;
  for (LayerLayout* layout : activeLayouts_) top = std::max(top, layout->layer);
  const bool changed = top != topLayerValue_;
  topLayerValue_ = top;
  return changed;
}

void LayerLayoutManager::NotifyTopLayerChanged() {
  // A toggle may disable other layer objects (children switched off), which
  // leave the set while we walk it: walk a copy, skipping those that left.
  const std::vector<LayerObject*> snapshot = activeObjects_;
  for (LayerObject* object : snapshot) {
    if (!Contains(activeObjects_, object)) continue;
    const bool shouldShow = object->layer >= topLayerValue_;
    // An object already in the right state is skipped, since a repeated toggle would clear its
    // particles or fire its listeners again.
    if (object->visible != shouldShow) object->ToggleVisibility(shouldShow);
  }
}
