#pragma once
// Builds a coloured line for each lifecycle step of its object (created,
// enabled, disabled) for tracing scene set-ups; the line is kept, not logged.

#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

class SceneObjectTracer : public engine::MonoBehaviour {
 public:
  bool logWithErrors = false;
  engine::Color logColor{0.0f, 0.0f, 0.0f, 1.0f};
  // The last line built.
  std::string sb;

  void Awake() override { Trace("Awake"); }
  void OnEnable() override { Trace("OnEnable"); }
  void OnDisable() override { Trace("OnDisable"); }
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Trace(const char* step);
};
