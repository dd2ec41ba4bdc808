#pragma once
// Deactivates its object a given game time after it was started (flashes,
// blinking lights).

#include "engine/Behaviour.h"

class DisableAfterTimeout : public engine::MonoBehaviour {
 public:
  // Game time when started; -1 once it has fired.
  float timer = 0.0f;
  float timeout = 0.0f;

  void Init(float fTimeout);
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
