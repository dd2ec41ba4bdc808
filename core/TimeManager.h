#pragma once
// The game clock: a master TimeSource plus every enabled source, updated once
// per frame. Game code reads TimeManager::time() / deltaTime() instead of the
// engine's frame time.

#include <vector>

#include "core/Manager.h"
#include "core/TimeSource.h"
#include "core/TimeSourceSet.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class TimeManager : public Manager<TimeManager> {
 public:
  // Ignore the system's pause and resume notices (start-up sets it: the game
  // clock keeps running in the background).
  bool avoidApplicationPause = false;
  bool avoidApplicationFocus = false;
  engine::Event<> onGamePaused;
  engine::Event<> onGameResumed;

  // Made on first use when none is there, and kept across scenes: a clock gone
  // with a scene could not be made again (Manager refuses after a destroy).
  static TimeManager* Instance() { return GetOrCreate(true); }
  // The master source's total time (also while paused); 0 without a clock.
  static float time();
  // The master source's step; 0 while paused.
  static float deltaTime();

  TimeSource* MasterSource() const { return clock_.master(); }
  void SetMasterSource(TimeSource* source);
  void AddSource(TimeSource* source);
  void RemoveSource(TimeSource* source);
  const std::vector<engine::Ref<TimeSource>>& Sources() const { return clock_.sources(); }

  bool AppIsPaused() const { return clock_.appIsPaused(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  TimeSourceSet clock_;
};
