/*
 * Serves one game-wide time: the static readers go through the instance to its master source and
 * give 0 when either is absent. The engine's callbacks are passed on to clock_, which is handed
 * the sources too and does the actual stepping.
 */
#include "core/quillon/TimeManager.h"

#include "engine/GameObject.h"

namespace Quillon::Core {

float TimeManager::Time() {
  TimeManager* manager = Instance();
  TimeSource* master = manager != nullptr ? manager->MasterSource() : nullptr;
  return master != nullptr ? master->TotalTime() : 0.0f;
}

float TimeManager::DeltaTime() {
  TimeManager* manager = Instance();
  TimeSource* master = manager != nullptr ? manager->MasterSource() : nullptr;
  return master != nullptr ? master->DeltaTime() : 0.0f;
}

void TimeManager::Awake() {
  SingletonComponent<TimeManager>::Awake();
  // Must come before the clock starts, so a second instance adds no TimeSource and doesn't replace
  // current_.
  if (current_) return;  // a duplicate; it goes away
  current_ = this;
  clock_.Start(gameObject()->AddComponent<TimeSource>(), false);
}

void TimeManager::OnDestroy() {
  // A duplicate being destroyed must leave the first instance registered.
  if (current_.get() == this) current_.Reset();
  SingletonComponent<TimeManager>::OnDestroy();
}

void TimeManager::Start() { clock_.TakeEngineSteps(); }

void TimeManager::Update() { clock_.UpdateAll(); }

void TimeManager::SetMasterSource(TimeSource* source) { clock_.SetMaster(source, onGamePaused, onGameResumed); }

void TimeManager::AddSource(::TimeSource* source) { clock_.Add(source); }

void TimeManager::RemoveSource(::TimeSource* source) { clock_.Remove(source); }

void TimeManager::OnApplicationPause(bool paused) {
  if (!avoidApplicationPause) clock_.ApplicationPause(paused);
}

void TimeManager::OnApplicationFocus(bool focused) {
  if (!avoidApplicationFocus) clock_.ApplicationFocus(focused);
}

}  // namespace Quillon::Core
