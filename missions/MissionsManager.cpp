/*
 * Keeps the registered manager, the last status received and the clock reading taken when it
 * arrived. A new status replaces the old one whole, restarts the countdown to the next mission and
 * then wakes the status listeners.
 */
#include "missions/MissionsManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYMissions::MissionsManager, engine::MonoBehaviour);

namespace RYMissions {

namespace {

engine::Ref<MissionsManager>& Registered() {
  static engine::Ref<MissionsManager> instance;
  // A static initialiser runs once, so repeated calls add no second reset hook.
  static const bool hooked = (engine::OnEngineReset([] { instance.Reset(); }), true);
  (void)hooked;
  return instance;
}

}  // namespace

MissionsManager* MissionsManager::Get() {
  engine::Ref<MissionsManager>& instance = Registered();
  if (MissionsManager* kept = instance.get()) return kept;
  instance = engine::FindObjectOfType<MissionsManager>();
  return instance.get();
}

void MissionsManager::Awake() {
  Registered() = this;
  InitializeMissionsDataHolder();
}

void MissionsManager::OnDestroy() {
  // Another manager may have registered since; destroying this one must not clear that entry.
  if (Registered().get() == this) Registered().Reset();
}

void MissionsManager::SetupMissionsData(std::map<std::string, MissionConfigData> rows) {
  if (!missionsDataHolder) InitializeMissionsDataHolder();
  missionsDataHolder->SetupData(std::move(rows));
}

void MissionsManager::OnMissionsStatusReceived(std::optional<MissionsStatusServerData> received) {
  if (received) status = std::move(received);
  else status.reset();
  // Set before the event, so a listener asking for the remaining time already gets the new
  // countdown.
  baseTime = GetTime();
  OnMissionsStatusChangedAction.Invoke();
}

float MissionsManager::GetTimeToNextGeneration() {
  if (!status || status->secsToNextGeneration < 0.0f) return -1.0f;
  // With 60 seconds received at clock 100, clock 130 gives 30 and clock 170 gives 0, not -10.
  const float left = status->secsToNextGeneration - (GetTime() - baseTime);
  return left <= 0.0f ? 0.0f : left;
}

void MissionsManager::OnMissionProgressChanged(Mission& mission, uint32_t previous, uint32_t next) {
  OnMissionsProgressChangedAction.Invoke(mission, previous, next);
  OnMissionsStatusChangedAction.Invoke();
}

void MissionsManager::OnBigPointsProgressChanged(uint32_t, uint32_t next) {
  if (status && status->bigPrizeStatus) status->bigPrizeStatus->progress = next;
}

}  // namespace RYMissions
