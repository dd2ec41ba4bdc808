/*
 * Declares the pulse component: its settings are public fields, filled from data or through
 * SetValues, and a private routine plays them between StartAnimation and StopAnimation. The
 * resting scale is captured in Awake, so what initialScale returns has meaning from then on.
 */
#pragma once
// Makes an element beat: grow and shrink a number of times, then rest.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

class UIPulseEffect : public engine::Behaviour {
 public:
  enum class PulseEffectEasingTypes : int32_t { Linear = 0, Quad = 1, Cubic = 2, Quartic = 3, Quintic = 4 };

  // Added to the resting scale at the peak of a beat: {0.2, 0.2, 0} on a scale of 1 peaks at 1.2
  // in x and y.
  engine::Vector3 scaleOffset;
  // With 0 the routine still runs but just waits from round to round.
  int32_t beatCount = 0;
  bool autoStart = false;
  PulseEffectEasingTypes easingType = PulseEffectEasingTypes::Linear;
  // At 0 or less the growth is skipped and the scale jumps to the peak; the return time works the
  // same way.
  float timeToMaxSize = 0.0f;
  float timeToReturnToInitialSize = 0.0f;
  float timeToWaitBetweenBeats = 0.0f;
  float timeToWait = 0.0f;

  void StartAnimation();
  void StopAnimation();
  void SetValues(engine::Vector3 offset, int32_t beats, float toMax, float toInitial, float wait,
                 PulseEffectEasingTypes easing);
  // Stays true through the pauses between beats and rounds.
  bool animating() const { return animating_; }
  engine::Vector3 initialScale() const { return initialScale_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  static engine::Routine Pulse(engine::Ref<UIPulseEffect> self);
  engine::Vector3 Ease(float t, engine::Vector3 b, engine::Vector3 c, float d) const;

  engine::Vector3 initialScale_;
  bool animating_ = false;
  bool useRectTransform = true;
  engine::RoutineHandle pulseRoutine{};
};
