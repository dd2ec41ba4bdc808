#pragma once
// Frame time. Scaled time stops with timeScale 0; unscaled and real time do
// not. Inside a fixed step deltaTime is fixedDeltaTime and time is fixedTime.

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
  static double fixedTimeAsDouble();
  static float fixedUnscaledTime();
  static float smoothDeltaTime() { return deltaTime(); }
  static int32_t frameCount();
  static bool inFixedTimeStep();

  static float fixedDeltaTime();
  // Must be > 0; other values are logged and ignored.
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  // Must be >= 0; other values are logged and ignored.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Defaults: fixedDeltaTime 0.02, timeScale 1, maximumDeltaTime 1/3.
  static void Reset();
};

}  // namespace engine
