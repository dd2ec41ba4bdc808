#pragma once
// Spins an element clockwise about its z axis.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class UIRotator : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> transToRotate;
  float rotationSpeed = 15.0f;  // degrees a second
  // Angle from the game time since start, so rotators of one speed turn in phase.
  bool absoluteTimeRotation = false;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
