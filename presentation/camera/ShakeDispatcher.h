#pragma once
// One light camera shake on request, bound from scene data; reveal effects
// switch it on and off.

#include "engine/Behaviour.h"

class ShakeDispatcher : public engine::MonoBehaviour {
 public:
  bool isEnabled = true;

  void ShakeCamera();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
