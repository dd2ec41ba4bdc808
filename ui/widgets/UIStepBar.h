#pragma once
// Shows a value as a row of steps, each either its on or its off object.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIStepBar : public engine::MonoBehaviour {
 public:
  // Of equal length.
  std::vector<engine::Ref<engine::GameObject>> stepOn;
  std::vector<engine::Ref<engine::GameObject>> stepOff;

  void SetValue(int32_t value);
  void Fields(engine::FieldVisitor& visitor) override;
};
