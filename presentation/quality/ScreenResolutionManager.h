#pragma once
// Caps the screen height and, during the first minute of play, lowers the
// rendering resolution in steps while the frame rate stays low. It then
// switches itself off for good.

#include <cstdint>

#include "engine/Behaviour.h"

class ScreenResolutionManager : public engine::MonoBehaviour {
 public:
  bool SetMaximumOnIOs = true;
  bool SetMaximumOnAndroid = true;
  int32_t maximumHeight = 1920;
  bool OptimizeOnIOs = true;
  bool OptimizeOnAndroid = true;
  int32_t lowFpsEdge = 29;
  // Counted in measuring windows, not seconds.
  int32_t secondsWithLowFpsBeforeOptimization = 5;
  float optimizationFactorStepMultiplier = 0.75f;
  float minimumOptimizationFactor = 0.4f;
  float maxMonitoringTime = 60.0f;

  // The resolution the factor applies to, and the factor in use.
  static inline float optimizationFactor = 1.0f;
  static inline int32_t originalWidth = 0;
  static inline int32_t originalHeight = 0;

  // Lowers the screen to `maximumHeight` keeping its aspect; never raises it.
  static void SetMaximumResolution(int32_t maximumHeight);
  static void SetOptimizedResolution(float optimizationFactor);

  int32_t fps() const { return fps_; }
  int32_t secondsWithLowFps() const { return secondsWithLowFps_; }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool setMaximum_ = false;
  bool optimize_ = false;
  int32_t frameCount_ = 0;
  float totalTime_ = 0.0f;
  int32_t fps_ = 0;
  int32_t secondsWithLowFps_ = 0;
};
