#pragma once
// Placed in scenes: shows its content while a visible event runs that has
// not reached its interface end; looks only when it is enabled.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class SpecialEventActivable : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> content;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
};
