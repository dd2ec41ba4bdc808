/*
 * Plays the audio source on its own object while the main camera is within the source's maximum
 * distance. Start looks up the source, the camera's transform and the range; Update then sets the
 * mute in each frame, but checks the distance only when a game clock timer runs out.
 */
#include "presentation/audio/WorldAmbientSound.h"

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(WorldAmbientSound, engine::Component);

void WorldAmbientSound::Start() {
  myAudioSource = GetComponent<engine::AudioSource>();
  if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) myListener = camera->transform();
  if (myAudioSource) maxDistance = myAudioSource->maxDistance();
  nextUpdateTime = TimeManager::time();
}

void WorldAmbientSound::Update() {
  if (!myAudioSource) return;
  const GameAudioManager* audio = GameAudioManager::Instance();
  const TimeManager* clock = TimeManager::Instance();
  const TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr;
  const bool paused = master != nullptr && master->IsPaused();
  myAudioSource->SetMute(audio == nullptr || !audio->SoundsEnabled || paused);
  const float now = TimeManager::time();
  if (now <= nextUpdateTime) return;
  // 0 to 3 extra steps of 0.016 s put the next check 0.1 to 0.148 s ahead.
  nextUpdateTime = now + 0.1f + 0.016f * static_cast<float>(draws_.Range(0, 4));
  if (!myListener) return;
  // Compares squares, which needs no root: 5 away with range 10 gives 25 <= 100.
  const bool inRange = (myListener->position() - transform()->position()).sqrMagnitude() <= maxDistance * maxDistance;
  if (inRange && !myAudioSource->isPlaying()) {
    myAudioSource->Play();
  } else if (!inRange && myAudioSource->isPlaying()) {
    myAudioSource->Stop();
  }
}
