/*
 * Holds the settings and running state of the floating motion; callers start and stop it, while
 * the enable and disable callbacks pause and resume it.
 */
#pragma once
// Bobs a rectangle between an upper and a lower position along a curve.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace engine::ui {
class RectTransform;
}

class UIAnimateFloating : public engine::Behaviour {
 public:
  // Maps the elapsed share of a half, 0 to 1, to the share of the way covered.
  engine::AnimationCurve curve;
  engine::Ref<engine::ui::RectTransform> target;
  engine::Vector2 upperPosition;
  engine::Vector2 lowerPosition;
  bool loop = true;
  bool autoStart = true;
  // Seconds for one half, so 0.3 makes a full cycle of about 0.6.
  float timeFromUpperToLower = 0.3f;

  void StartAnimation();
  void StopAnimation();
  void SetPositions(engine::Vector2 upper, engine::Vector2 lower);
  bool animating() const { return animating_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine Animate(engine::Ref<UIAnimateFloating> self);

  bool animating_ = false;
  // True only between being hidden in mid-run and being shown again.
  bool wasAnimating = false;
  bool started_ = false;
  engine::RoutineHandle routine_{};
};
