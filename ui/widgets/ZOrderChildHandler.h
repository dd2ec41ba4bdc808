#pragma once
// Keeps its children in the order of a number given to each (ties in the
// order they were added), so later additions can go behind earlier ones.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class ZOrderChildHandler : public engine::MonoBehaviour {
 public:
  void AddChild(engine::Transform* child, int32_t zOrder);
  void RemoveChild(engine::Transform* child, engine::Transform* nextParent);
  const std::vector<std::pair<int32_t, engine::Ref<engine::Transform>>>& OrderedChilds() const { return orderedChilds; }

  void Awake() override;

 private:
  std::vector<std::pair<int32_t, engine::Ref<engine::Transform>>> orderedChilds;
};
