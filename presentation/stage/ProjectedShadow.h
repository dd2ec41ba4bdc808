#pragma once
// Keeps a simple shadow quad flat on the ground under its object.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

class ProjectedShadow : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> receiver;

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};
