#include "presentation/audio/GameAudioManager.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GameAudioManager, AudioManager);

namespace {
engine::Ref<GameAudioManager>& Current() {
  static engine::Ref<GameAudioManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}
}  // namespace

GameAudioManager* GameAudioManager::Instance() { return Current().get(); }

void GameAudioManager::Awake() {
  Initialize();
  Current() = this;
  firstTimeForMusic = true;
}

void GameAudioManager::OnDestroy() {
  AudioManager::OnDestroy();
  if (Current().get() == this) Current().Reset();
}
