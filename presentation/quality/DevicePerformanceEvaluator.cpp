/*
 * Keeps a performance group for the device, from 1 for the worst to performanceGroups for the
 * best, and moves it by one step at a time as the measured frame rate demands. Awake finds or adds
 * the meter and initializes once the shared preferences are loaded; the getters initialize on
 * demand. Evaluate then samples the meter periodically and passes changes to ChangeGroup, which
 * stores the group and tells listeners. Two budgets hold it steady: a limit on drops while
 * evaluation stays on, and a number of fluctuations that limits renewed climbing.
 */
#include "presentation/quality/DevicePerformanceEvaluator.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

using RYPlayerPref::PlayerPrefWrapper;

void DevicePerformanceEvaluator::Awake() {
  Manager<DevicePerformanceEvaluator>::Awake();
  if (!fpsAnalyzer) fpsAnalyzer = GetComponent<FPSAnalyzer>();
  if (!fpsAnalyzer) fpsAnalyzer = gameObject()->AddComponent<FPSAnalyzer>();
  if (PlayerPrefWrapper::IsInitialized()) {
    Initialize();
    return;
  }
  // The handler removes itself on its first call and zeroes the token, so OnDestroy does not
  // unsubscribe a second time.
  loadedToken = PlayerPrefWrapper::OnSharedDataLoaded().Subscribe([this] {
    PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(loadedToken);
    loadedToken = 0;
    Initialize();
  });
}

void DevicePerformanceEvaluator::OnDestroy() {
  // The handler captures this, so it must not outlive the component if the preferences never
  // finished loading.
  if (loadedToken != 0) PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(loadedToken);
  loadedToken = 0;
  Manager<DevicePerformanceEvaluator>::OnDestroy();
}

void DevicePerformanceEvaluator::Initialize() {
  // Several paths lead here; the flag keeps a later call from resetting the state or starting a
  // second Evaluate routine.
  if (initialized) return;
  initialized = true;
  performanceGroups = std::max(1, performanceGroups);
  const int32_t stored = PlayerPrefWrapper::GetSharedInt(PERF_GROUP_KEY, -1);
  // Without a stored group the device starts at the best one and works down. It may climb back
  // after a drop just when canFluctuateAtFirstTime grants it fluctuations.
  if (stored < 0) {
    performanceGroup = performanceGroups;
    fluctuations = canFluctuateAtFirstTime ? maxFluctuations : 0;
  } else {
    performanceGroup = stored;
    fluctuations = maxFluctuations;
  }
  currentRefFps = 0.0f;
  isGoingUp = false;
  SetEvaluation(evaluateAtStart);
  if (gameObject()->activeInHierarchy()) StartRoutine(Evaluate());
}

// Switches the meter together with the evaluation. Turning it on also clears the count of drops,
// which gives a device that reached lockChangeLimit a new allowance.
void DevicePerformanceEvaluator::SetEvaluation(bool evaluate) {
  evaluationActive = evaluate;
  if (FPSAnalyzer* meter = fpsAnalyzer.get()) meter->SetEnabled(evaluate);
  if (evaluate) changesInThisUnlock = 0;
}

// The new group is set and saved before the event goes out, so a listener that asks the getters
// already sees it.
void DevicePerformanceEvaluator::ChangeGroup(int32_t group, int32_t oldGroup) {
  performanceGroup = group;
  PlayerPrefWrapper::SaveSharedInt(PERF_GROUP_KEY, group);
  PlayerPrefWrapper::SaveSharedData();
  OnPerformanceGroupChanged.Invoke(this, OnPerformanceGroupChangedEventArgs{group, oldGroup, performanceGroups});
}

engine::Routine DevicePerformanceEvaluator::Evaluate() {
  while (true) {
    co_await engine::WaitForSeconds{evaluationPeriod};
    if (!evaluationActive || !fpsAnalyzer) continue;
    const float r = fpsAnalyzer->GetCurrentRefFps();
    currentRefFps = r;
    // A reading of zero or less is not judged; otherwise it would count as a very low frame rate
    // and cause a drop.
    if (r <= 0.0f) continue;
    // Drops alone count towards lockChangeLimit, and it holds back drops alone; climbing is
    // limited by fluctuations instead.
    const bool mayDrop = changesInThisUnlock < lockChangeLimit || !useLockUnlockSystem;
    if (mayDrop && r < underperformingFps && performanceGroup > 1) {
      ++changesInThisUnlock;
      // A drop right after a climb uses up one fluctuation, while further drops in a row cost
      // none. With 2 fluctuations the group can go up, down, up, down, and then no longer climbs.
      if (isGoingUp) {
        isGoingUp = false;
        --fluctuations;
      }
      ChangeGroup(performanceGroup - 1, performanceGroup);
      // Lets the frame rate settle at the new group; the regular evaluationPeriod follows on top
      // before the next reading. Readings from underperformingFps to goodFps change nothing.
      co_await engine::WaitForSeconds{waitPeriod};
    } else if (fluctuations > 0 && r > goodFps && performanceGroup < performanceGroups) {
      isGoingUp = true;
      ChangeGroup(performanceGroup + 1, performanceGroup);
      co_await engine::WaitForSeconds{waitPeriod};
    }
  }
}

// Maps the group to a 0 to 1 scale: with 3 groups, group 1 gives 0, group 2 gives 0.5 and group 3
// gives 1. A single group counts as 1, which also avoids dividing by zero.
float DevicePerformanceEvaluator::GetPerformanceMark() {
  Initialize();
  if (performanceGroups <= 1) return 1.0f;
  return static_cast<float>(performanceGroup - 1) / static_cast<float>(performanceGroups - 1);
}

int32_t DevicePerformanceEvaluator::GetPerformanceGroup() {
  Initialize();
  return performanceGroup;
}

int32_t DevicePerformanceEvaluator::GetMaxPerformanceGroup() {
  Initialize();
  return performanceGroups;
}

// The getter on the left initializes first, so performanceGroups must have its final value by the
// time it is compared; with a single group both this and the worst check can hold.
bool DevicePerformanceEvaluator::GetIsBestPerformance() { return GetPerformanceGroup() == performanceGroups; }
bool DevicePerformanceEvaluator::GetIsWorstPerformance() { return GetPerformanceGroup() == 1; }

void DevicePerformanceEvaluator::Fields(engine::FieldVisitor& visitor) {
  Manager<DevicePerformanceEvaluator>::Fields(visitor);
  visitor.Field("fpsAnalyzer", fpsAnalyzer);
  visitor.Field("underperformingFps", underperformingFps);
  visitor.Field("goodFps", goodFps);
  visitor.Field("performanceGroups", performanceGroups);
  visitor.Field("evaluationPeriod", evaluationPeriod);
  visitor.Field("waitPeriod", waitPeriod);
  visitor.Field("maxFluctuations", maxFluctuations);
  visitor.Field("useLockUnlockSystem", useLockUnlockSystem);
  visitor.Field("lockChangeLimit", lockChangeLimit);
  visitor.Field("canFluctuateAtFirstTime", canFluctuateAtFirstTime);
  visitor.Field("evaluateAtStart", evaluateAtStart);
}

ENGINE_REGISTER_TYPE(DevicePerformanceEvaluator, engine::Component);
