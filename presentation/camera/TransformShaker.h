#pragma once
// Jiggles its object around where it is, each world axis on its own, one
// step every 0.05 s of engine time. Only the change of the displacement is
// applied, so other motion of the object is kept; switching shakeEnabled off
// leaves the object where the last step put it.

#include <random>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

class TransformShaker : public engine::MonoBehaviour {
 public:
  static constexpr float kStep = 0.05f;

  float xMagnitude = 0, yMagnitude = 0, zMagnitude = 0;
  // Seconds each movement on an axis lasts; raised to kStep when below.
  float averageShakeInterval = 0.1f;
  bool shakeEnabled = true;

  engine::Vector3 lastFrameShake{}, thisFrameShake{};
  float origShakeX = 0, origShakeY = 0, origShakeZ = 0;
  float destShakeX = 0, destShakeY = 0, destShakeZ = 0;
  float startTimeShakeX = 0, startTimeShakeY = 0, startTimeShakeZ = 0;
  float durationShakeX = 0, durationShakeY = 0, durationShakeZ = 0;
  float time = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  // One step of the routine (what it does after each wait).
  void Step();

 private:
  static engine::Routine Shaking(engine::Ref<TransformShaker> self);
  float Draw(float magnitude);
  engine::RoutineHandle routine_;
  // Its own draws: a stadium shakes from whenever it came up, and must not
  // move the draws a match takes from the engine's generator. Seeded per
  // object at creation, so stands set up alike do not jiggle as one.
  std::minstd_rand rng_{1};
};
