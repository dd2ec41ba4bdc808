/*
 * Ties a time source to the core library's clock, which holds the master, carries the pause events
 * and keeps the list of sources.
 */
#include "core/quillon/TimeSource.h"

#include "core/quillon/TimeManager.h"

namespace Quillon::Core {

bool TimeSource::IsMasterSource() const {
  TimeManager* manager = TimeManager::Current();
  return manager != nullptr && manager->MasterSource() == this;
}

void TimeSource::AnnounceGamePaused() {
  if (TimeManager* manager = TimeManager::Current()) manager->onGamePaused.Invoke();
}

void TimeSource::AnnounceGameResumed() {
  if (TimeManager* manager = TimeManager::Current()) manager->onGameResumed.Invoke();
}

void TimeSource::Register() {
  TimeManager* manager = TimeManager::Current();
  // Registration alone falls back to Instance(); the other methods do nothing without a clock, so
  // unregistering does not ask for one.
  if (manager == nullptr) manager = TimeManager::Instance();
  if (manager != nullptr) manager->AddSource(this);
}

void TimeSource::Unregister() {
  if (TimeManager* manager = TimeManager::Current()) manager->RemoveSource(this);
}

}  // namespace Quillon::Core
