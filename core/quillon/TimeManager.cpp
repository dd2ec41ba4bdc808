#include "core/quillon/TimeManager.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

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
  if (current_) return;  // a duplicate; it goes away
  current_ = this;
  appIsPaused = false;
  appIsFocused = true;
  masterSource = gameObject()->AddComponent<TimeSource>();
}

void TimeManager::OnDestroy() {
  if (current_.get() == this) current_.Reset();
  SingletonComponent<TimeManager>::OnDestroy();
}

void TimeManager::Start() {
  if (TimeSource* master = masterSource.get()) {
    master->fixedDeltaTime = engine::Time::fixedDeltaTime();
    master->maxDeltaTime = engine::Time::maximumDeltaTime();
  }
}

void TimeManager::Update() {
  const std::vector<engine::Ref<::TimeSource>> current = sources;
  for (const auto& source : current) {
    if (source) source->UpdateTime();
  }
}

void TimeManager::SetMasterSource(TimeSource* source) {
  TimeSource* old = masterSource.get();
  if (old != nullptr && source != nullptr && old->IsPaused() != source->IsPaused()) {
    if (old->IsPaused()) {
      onGameResumed.Invoke();
    } else {
      onGamePaused.Invoke();
    }
  }
  masterSource = source;
  if (source != nullptr) {
    if (source->fixedDeltaTime > 0.0f) engine::Time::SetFixedDeltaTime(source->fixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(source->maxDeltaTime);
  }
}

void TimeManager::AddSource(::TimeSource* source) {
  if (source == nullptr) return;
  for (const auto& s : sources) {
    if (s.get() == source) return;
  }
  sources.emplace_back(source);
}

void TimeManager::RemoveSource(::TimeSource* source) {
  sources.erase(std::remove_if(sources.begin(), sources.end(),
                               [source](const engine::Ref<::TimeSource>& s) { return !s || s.get() == source; }),
                sources.end());
}

void TimeManager::OnApplicationPause(bool paused) {
  if (avoidApplicationPause) return;
  const bool was = appIsPaused;
  appIsPaused = paused;
  TimeSource* master = masterSource.get();
  if (master == nullptr || was == paused) return;
  if (paused) {
    master->Pause();
  } else {
    master->Resume();
  }
}

void TimeManager::OnApplicationFocus(bool focused) {
  if (avoidApplicationFocus || engine::Application::runInBackground() ||
      engine::Application::platform() == engine::RuntimePlatform::Android)
    return;
  const bool was = appIsFocused;
  appIsFocused = focused;
  TimeSource* master = masterSource.get();
  if (master == nullptr || was == focused) return;
  if (!focused) {
    master->Pause();
  } else {
    master->Resume();
  }
}

}  // namespace Quillon::Core
