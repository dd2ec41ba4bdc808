#pragma once
// Placed in scenes: one object for a given event (optionally only while it
// runs), another without it; looks only when it is enabled.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class SpecialEventItemActivator : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> withEvent, withoutEvent;
  int32_t eventId = 0;
  bool onlyOnGoing = false;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
};
