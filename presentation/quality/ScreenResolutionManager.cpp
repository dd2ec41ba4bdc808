/*
 * Caps the screen height at start, then watches the frame rate and shrinks the resolution step by
 * step while it stays low. Start records the screen size and applies the cap, and Update measures
 * in windows and multiplies a shared factor. The base size and the factor are static, so they are
 * shared by all instances and must be cleared on an engine reset.
 */
#include "presentation/quality/ScreenResolutionManager.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"

namespace {

// In seconds of game time; a window closes on the first frame that takes the sum above this.
constexpr float kMeasuringWindow = 2.0f;

// The comma expression registers the callback during static initialization and then yields true.
// Without it the static size and factor would carry over an engine reset.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 ScreenResolutionManager::optimizationFactor = 1.0f;
                                 ScreenResolutionManager::originalWidth = 0;
                                 ScreenResolutionManager::originalHeight = 0;
                               }),
                               true);

// Whole pixels, halves to even as the engine rounds.
int32_t RoundPixels(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

void ScreenResolutionManager::Start() {
  (void)kResetRegistered;
  originalWidth = engine::Screen::width();
  originalHeight = engine::Screen::height();
  optimizationFactor = 1.0f;
  setMaximum_ = SetMaximumOnAndroid;
  optimize_ = OptimizeOnAndroid;
  if (setMaximum_) SetMaximumResolution(maximumHeight);
  if (!optimize_) SetEnabled(false);
}

// Ignores a height that is not positive or not below the recorded one. For 1080 x 2340 capped at
// 1920, the width is 1080 * 1920 / 2340 = 886.15, so 886. The capped size becomes the new base, so
// later factors apply to it and start again from 1.
void ScreenResolutionManager::SetMaximumResolution(int32_t height) {
  if (height <= 0 || height >= originalHeight) return;
  const int32_t width =
      RoundPixels(static_cast<float>(originalWidth) * static_cast<float>(height) / static_cast<float>(originalHeight));
  engine::Screen::SetResolution(width, height, engine::Screen::fullScreen());
  originalWidth = width;
  originalHeight = height;
  optimizationFactor = 1.0f;
}

// Scales the recorded base and not the current screen size, so rounding errors do not build up
// from step to step.
void ScreenResolutionManager::SetOptimizedResolution(float factor) {
  engine::Screen::SetResolution(RoundPixels(static_cast<float>(originalWidth) * factor),
                                RoundPixels(static_cast<float>(originalHeight) * factor), engine::Screen::fullScreen());
}

void ScreenResolutionManager::Update() {
  // Checked before anything else, so a manager enabled again after the limit switches itself off
  // on its next update.
  if (TimeManager::time() > maxMonitoringTime) {
    SetEnabled(false);
    return;
  }
  ++frameCount_;
  totalTime_ += TimeManager::deltaTime();
  if (totalTime_ > kMeasuringWindow) {
    fps_ = RoundPixels(static_cast<float>(frameCount_) / totalTime_);
    frameCount_ = 0;
    totalTime_ = 0.0f;
    // One window at or above lowFpsEdge clears the count, so the low windows must be consecutive.
    secondsWithLowFps_ = fps_ < lowFpsEdge ? secondsWithLowFps_ + 1 : 0;
  }
  const float next = optimizationFactor * optimizationFactorStepMultiplier;
  // The count must exceed the limit, so the default of 5 acts on the sixth low window, and the
  // reset below demands six more for the next step. With the defaults the factor goes 0.75,
  // 0.5625, 0.421875 and stops there, as 0.316 would be below 0.4.
  if (secondsWithLowFps_ > secondsWithLowFpsBeforeOptimization && next >= minimumOptimizationFactor) {
    secondsWithLowFps_ = 0;
    optimizationFactor = next;
    SetOptimizedResolution(optimizationFactor);
  }
}

void ScreenResolutionManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("SetMaximumOnIOs", SetMaximumOnIOs);
  visitor.Field("SetMaximumOnAndroid", SetMaximumOnAndroid);
  visitor.Field("maximumHeight", maximumHeight);
  visitor.Field("OptimizeOnIOs", OptimizeOnIOs);
  visitor.Field("OptimizeOnAndroid", OptimizeOnAndroid);
  visitor.Field("lowFpsEdge", lowFpsEdge);
  visitor.Field("secondsWithLowFpsBeforeOptimization", secondsWithLowFpsBeforeOptimization);
  visitor.Field("optimizationFactorStepMultiplier", optimizationFactorStepMultiplier);
  visitor.Field("minimumOptimizationFactor", minimumOptimizationFactor);
  visitor.Field("maxMonitoringTime", maxMonitoringTime);
}

ENGINE_REGISTER_TYPE(ScreenResolutionManager, engine::Component);
