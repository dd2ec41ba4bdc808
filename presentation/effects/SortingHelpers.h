#pragma once
// Sorting layer and order of the mesh renderer on the same object, from
// scene data, and an object's rendering layer copied to its descendants.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

class SortingOrder : public engine::Behaviour {
 public:
  std::string SortingLayerName = "Default";
  int32_t SortingOrderNum = 0;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
};

class CustomOrderInLayer : public engine::Behaviour {
 public:
  int32_t orderInLayer = 0;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
};

class MeshSortingOrder : public engine::Behaviour {
 public:
  int32_t SortingOrder = 0;
  void Refresh();
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  void Start() override;
};

class AutoLayerChilds : public engine::Behaviour {
 public:
  void AutoLayer();
  static void ChangeLayer(engine::Transform* baseTrans, int32_t layer);
  const engine::MessageTable& Messages() const override;
};
