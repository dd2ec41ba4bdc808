/*
 * Answers time queries from one shared clock state and checks the settings written to it. Apart
 * from Reset, nothing here moves the clock; the getters read what is there. Those for delta and
 * current time look at inFixedStep first, so the same call gives fixed-step values inside a fixed
 * step and frame values outside it. The setters keep maximumDeltaTime at or above fixedDeltaTime,
 * whichever of the two is changed.
 */
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/EngineInternal.h"

namespace engine {

namespace detail {
TimeState g_clock;
}  // namespace detail

using detail::Clock;

float Time::deltaTime() {
  const auto& c = Clock();
  return c.inFixedStep ? c.fixedDeltaTime : static_cast<float>(c.deltaTime);
}
float Time::unscaledDeltaTime() {
  const auto& c = Clock();
  return static_cast<float>(c.inFixedStep ? c.fixedUnscaledDeltaTime : c.unscaledDeltaTime);
}
double Time::timeAsDouble() {
  const auto& c = Clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
// The clock stays double until this conversion: near 16384 s, neighbouring floats are already
// about 0.002 s apart.
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::unscaledTimeAsDouble() {
  const auto& c = Clock();
  return c.inFixedStep ? c.fixedUnscaledTime : c.unscaledTime;
}
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return Clock().realtime; }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::fixedUnscaledTime() { return static_cast<float>(Clock().fixedUnscaledTime); }
float Time::fixedUnscaledDeltaTime() { return static_cast<float>(Clock().fixedUnscaledDeltaTime); }
int32_t Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedStep; }

float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Negating the comparison refuses NaN as well, since NaN > 0 is false.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Debug::LogError("Time.fixedDeltaTime must be positive; got " + std::to_string(seconds));
    return;
  }
  if (seconds < kMinimumFixedDeltaTime) {
    // Smaller steps would run the fixed loop without end.
    Debug::LogWarning("Time.fixedDeltaTime " + std::to_string(seconds) + " is below the minimum; using " +
                      std::to_string(kMinimumFixedDeltaTime));
    seconds = kMinimumFixedDeltaTime;
  }
  auto& c = Clock();
  c.fixedDeltaTime = seconds;
  // With the default maximum of 1/3, a step of 0.5 raises it to 0.5. A smaller step later does not
  // bring it back down.
  c.maximumDeltaTime = std::max(c.maximumDeltaTime, seconds);
}

float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    Debug::LogError("Time.timeScale must be zero or positive; got " + std::to_string(scale));
    return;
  }
  Clock().timeScale = scale;
}

float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Debug::LogError("Time.maximumDeltaTime must be positive; got " + std::to_string(seconds));
    return;
  }
  // A frame never holds less than one fixed step.
  auto& c = Clock();
  // Asking for 0.01 while the fixed step is 0.02 stores 0.02.
  c.maximumDeltaTime = std::max(seconds, c.fixedDeltaTime);
}

int32_t Time::captureFramerate() { return Clock().captureFramerate; }
void Time::SetCaptureFramerate(int32_t rate) {
  if (rate < 0) {
    Debug::LogError("Time.captureFramerate must not be negative; got " + std::to_string(rate));
    return;
  }
  Clock().captureFramerate = rate;
}

// Replaces the whole state, so the clocks and the frame count go back along with the settings.
void Time::Reset() { Clock() = detail::TimeState{}; }

}  // namespace engine
