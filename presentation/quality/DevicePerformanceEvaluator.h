#pragma once
// Places the device in one of `performanceGroups` groups (1 worst), moves it
// down when matches run below a frame-rate floor and, a limited number of
// times, back up when they run well. The group is kept in the shared store
// so it survives restarts.

#include <cstdint>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "presentation/quality/FPSAnalyzer.h"

class DevicePerformanceEvaluator : public Manager<DevicePerformanceEvaluator> {
 public:
  static constexpr const char* PERF_GROUP_KEY = "device_perf_group";

  struct OnPerformanceGroupChangedEventArgs {
    int32_t group = 0;
    int32_t oldGroup = 0;
    int32_t maxGroup = 0;
  };

  static DevicePerformanceEvaluator* Instance() { return GetOrCreate(); }

  engine::Event<DevicePerformanceEvaluator*, const OnPerformanceGroupChangedEventArgs&> OnPerformanceGroupChanged;

  // Editor settings.
  engine::Ref<FPSAnalyzer> fpsAnalyzer;
  float underperformingFps = 30.0f;
  float goodFps = 54.0f;
  int32_t performanceGroups = 3;
  float evaluationPeriod = 5.0f;
  float waitPeriod = 5.0f;
  int32_t maxFluctuations = 1;
  bool useLockUnlockSystem = true;
  int32_t lockChangeLimit = 1;
  bool canFluctuateAtFirstTime = false;
  bool evaluateAtStart = false;

  // 0 for the worst group, 1 for the best (and with a single group).
  float GetPerformanceMark();
  int32_t GetPerformanceGroup();
  int32_t GetMaxPerformanceGroup();
  bool GetIsBestPerformance();
  bool GetIsWorstPerformance();
  void SetEvaluation(bool evaluate);

  bool IsInitialized() const { return initialized; }
  float CurrentRefFps() const { return currentRefFps; }
  int32_t Fluctuations() const { return fluctuations; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Initialize();
  void ChangeGroup(int32_t group, int32_t oldGroup);
  engine::Routine Evaluate();

  bool initialized = false;
  int32_t performanceGroup = 1;
  float currentRefFps = 0.0f;
  int32_t fluctuations = 0;
  bool isGoingUp = false;
  bool evaluationActive = false;
  int32_t changesInThisUnlock = 0;
  engine::EventToken loadedToken = 0;
};
