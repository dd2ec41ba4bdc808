#pragma once
// Frame time. Scaled time stops with timeScale 0; unscaled and real time do
// not. Inside a fixed step deltaTime is fixedDeltaTime and time is fixedTime;
// unscaledDeltaTime and unscaledTime are their unscaled counterparts
// (fixedDeltaTime / timeScale per step).

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  // Advances by the real seconds given to Engine::Step.
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedTime();
  static float fixedUnscaledTime();
  // The real time one fixed step stands for: fixedDeltaTime / timeScale.
  static float fixedUnscaledDeltaTime();
  static float smoothDeltaTime() { return deltaTime(); }
  static int32_t frameCount();
  static bool inFixedTimeStep();

  static constexpr float kMinimumFixedDeltaTime = 0.0001f;

  static float fixedDeltaTime();
  // Must be > 0; other values are logged and ignored. Values below
  // kMinimumFixedDeltaTime are raised to it (logged); maximumDeltaTime rises
  // with it when it would fall below.
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  // Must be >= 0; other values are logged and ignored.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  // Must be > 0; never below fixedDeltaTime (raised to it).
  static void SetMaximumDeltaTime(float seconds);

  // Above 0, every frame stands for exactly 1/rate s of game time (scaled and
  // unscaled) whatever real time it took, as frame captures need; real time
  // since start-up stays real. 0 (the default) turns it off; below 0 is ignored.
  static int32_t captureFramerate();
  static void SetCaptureFramerate(int32_t rate);

  // Defaults: fixedDeltaTime 0.02, timeScale 1, maximumDeltaTime 1/3.
  static void Reset();
};

}  // namespace engine
