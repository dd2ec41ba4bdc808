#pragma once
// Marks a piece of the interface as a layer: while enabled, layer objects
// below the highest active layer are hidden.

#include <cstdint>

#include "engine/Behaviour.h"

class LayerLayout : public engine::Behaviour {
 public:
  int32_t layer = 0;
  bool overrrideSorting = true;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A layout registered by scene events instead of by being enabled.
class LayerLayoutManual : public LayerLayout {
 public:
  LayerLayoutManual() { overrrideSorting = true; }
  void StartLayering();
  void StopLayering();
  const engine::MessageTable& Messages() const override;
};
