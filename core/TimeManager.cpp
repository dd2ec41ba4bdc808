/*
 * Connects the engine's callbacks to a TimeSourceSet, which holds the clock's state and does the
 * work. Awake gives it a master source, Start hands that master the engine's steps, and Update
 * then moves the sources on. The static readers go through the master.
 */
#include "core/TimeManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

// Reading the time can itself create the clock, which then starts from 0.
float TimeManager::time() {
  TimeManager* manager = Instance();
  TimeSource* master = manager != nullptr ? manager->MasterSource() : nullptr;
  return master != nullptr ? master->TotalTime() : 0.0f;
}

float TimeManager::deltaTime() {
  TimeManager* manager = Instance();
  TimeSource* master = manager != nullptr ? manager->MasterSource() : nullptr;
  return master != nullptr ? master->DeltaTime() : 0.0f;
}

void TimeManager::Awake() {
  Manager<TimeManager>::Awake();
  clock_.Start(gameObject()->AddComponent<TimeSource>(), true);
}

// Until this runs, the master made in Awake has TimeSource's default steps, 0.02 and 1/12.
void TimeManager::Start() { clock_.TakeEngineSteps(); }

void TimeManager::Update() { clock_.UpdateAll(); }

void TimeManager::SetMasterSource(TimeSource* source) { clock_.SetMaster(source, onGamePaused, onGameResumed); }

void TimeManager::AddSource(TimeSource* source) { clock_.Add(source); }

void TimeManager::RemoveSource(TimeSource* source) { clock_.Remove(source); }

void TimeManager::OnApplicationPause(bool paused) {
  // A notice dropped here isn't recorded either, so AppIsPaused() keeps its former value.
  if (!avoidApplicationPause) clock_.ApplicationPause(paused);
}

void TimeManager::OnApplicationFocus(bool focused) {
  if (!avoidApplicationFocus) clock_.ApplicationFocus(focused);
}

void TimeManager::Fields(engine::FieldVisitor& visitor) {
  Manager<TimeManager>::Fields(visitor);
  visitor.Field("avoidApplicationPause", avoidApplicationPause);
  visitor.Field("avoidApplicationFocus", avoidApplicationFocus);
}

ENGINE_REGISTER_TYPE(TimeManager, engine::Component);
