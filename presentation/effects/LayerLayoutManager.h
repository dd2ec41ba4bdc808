#pragma once
// Keeps the highest layer among the active layouts and hides the layer
// objects below it.

#include <cstdint>
#include <vector>

#include "core/Manager.h"

class LayerLayout;
class LayerObject;

class LayerLayoutManager : public Manager<LayerLayoutManager> {
 public:
  void AddLayerLayout(LayerLayout* layout);
  void RemoveLayerLayout(LayerLayout* layout);
  void AddLayerObject(LayerObject* object);
  void RemoveLayerObject(LayerObject* object);
  bool ComputeMaxLayer();
  void NotifyTopLayerChanged();

  int32_t topLayerValue() const { return topLayerValue_; }
  const std::vector<LayerObject*>& activeObjects() const { return activeObjects_; }

 private:
  // Sets in insertion order, so toggles run in a repeatable order.
  std::vector<LayerObject*> activeObjects_;
  std::vector<LayerLayout*> activeLayouts_;
  int32_t topLayerValue_ = 0;
};
