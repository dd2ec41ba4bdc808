/*
 * Holds the images, colours and timing of the piggy icon, which can be set at once or animated by
 * routines.
 */
#pragma once
// The piggy icon: eyes open while the bank fills, closed once it is full.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
}

class UIPiggyBankIcon : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> glow, eyesClosed, eyesOpen;
  float animDuration = 0.4f;
  engine::Color fullColorGlow, emptyColorGlow;
  // Share of the eye movement done per second; worked out in Awake, so it is not among the visited
  // fields.
  float speed = 1.0f;
  // Full height of the open eyes, the end point of OpenEyes.
  float eyesOpenHeight = 35.0f;

  void SetState(bool eyesAreOpen);
  void AnimateCloseEyes();
  void AnimateOpenEyes();
  bool EyesOpen() const;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine CloseEyes();
  engine::Routine OpenEyes();
  void SetEyesHeight(float height);
  float EyesHeight() const;
};
