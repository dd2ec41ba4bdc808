/*
 * Runs the random crowd swells on one looping source, and hands the ambience and the whistles to
 * the game audio manager. StartRandomSounds only sets a timer. When Update finds it due,
 * ChooseNextSwell picks the clip and sets both the swell's end and the next start; Update then
 * fades the source in and, near the end, out again. The fades are routines that advance a frame at
 * a time and share the source with Update. Awake creates that source, and without it a due timer
 * is simply cancelled.
 */
#include "presentation/audio/GameplaySounds.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageGraphicManager.h"

ENGINE_REGISTER_TYPE(GameplaySounds, engine::Component);

namespace {

// False also when there is no manager, which is why Update may use Instance() unchecked after it.
bool EffectsOn() {
  const GameAudioManager* audio = GameAudioManager::Instance();
  return audio != nullptr && audio->SoundsEnabled;
}

}  // namespace

void GameplaySounds::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("supportersSound", supportersSound);
  v.Field("startWistle", startWistle);
  v.Field("tripleWistle", tripleWistle);
  v.Field("randomCrowdSounds", randomCrowdSounds);
  v.Field("minRandomTime", minRandomTime);
  v.Field("maxRandomTime", maxRandomTime);
}

void GameplaySounds::Awake() {
  engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
  // A swell's 14 to 18 s need not match its clip's length, so the source loops and FadeOut's Stop
  // ends it.
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  source->SetVolume(0.65f);
  randomSoundsSource = source;
}

void GameplaySounds::PlayAmbientSound() {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio == nullptr) return;
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  // A stage's own ambience goes first, then supportersSound; with neither, nothing is started.
  ClipPtr clip = stages != nullptr ? stages->GetOverriddenStadiumAmbientSound() : nullptr;
  if (!clip) clip = supportersSound;
  if (clip) audio->PlayAmbientSound(clip->name(), audio->SoundsEnabled ? 1.0f : 0.0f);
}

void GameplaySounds::StopAmbientSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopAmbientSounds();
}

void GameplaySounds::StartRandomSounds() {
  // Whole seconds with the upper bound left out: at 100 s the first swell is due between 104 and
  // 109.
  nextRandomTimer = TimeManager::time() + static_cast<float>(draws_.Range(4, 10));
}

void GameplaySounds::StopRandomSounds() {
  // Both timers are cleared before the fade, so Update can neither start another swell nor fade
  // this one a second time.
  randomSoundsLoopTime = -1;
  lastRandomSoundIndex = 0;
  nextRandomTimer = -1;
  FadeOutRandomSource(1);
}

void GameplaySounds::PlayWistle() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("single_whistle", 0.5f);
}

void GameplaySounds::PlayTripleWistle() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("final_whistle", 0.5f);
}

bool GameplaySounds::ChooseNextSwell(float now) {
  if (randomCrowdSounds.empty() || !randomSoundsSource) return false;
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  const std::vector<ClipPtr> own = stages != nullptr ? stages->GetOverriddenStadiumRandomCrowdSound() : std::vector<ClipPtr>{};
  ClipPtr clip;
  if (!own.empty()) {
    const auto n = static_cast<int32_t>(own.size());
    // A draw of 0 is allowed here, so a stage's clip may repeat. With n = 3, last index 2 and draw
    // 2, the result is 4 % 3 = 1. The modulo also brings an index left over from a longer list
    // back into range.
    lastRandomSoundIndex = (draws_.Range(0, n) + lastRandomSoundIndex) % n;
    clip = own[static_cast<size_t>(lastRandomSoundIndex)];
  } else {
    // Never the same default swell twice in a row (with more than one).
    const auto m = static_cast<int32_t>(randomCrowdSounds.size());
    // A step of 1 to m - 1 can't lead back to the same index: with m = 3 and last index 2, steps 1
    // and 2 give 0 and 1.
    const int32_t step = m > 1 ? draws_.Range(1, m) : 0;
    lastRandomSoundIndex = (step + lastRandomSoundIndex) % m;
    clip = randomCrowdSounds[static_cast<size_t>(lastRandomSoundIndex)];
  }
  randomSoundsLoopTime = now + draws_.Range(14.0f, 18.0f);
  // Counted from the swell's end, not its start: begun at 100 with draws of 15 and 7, it ends at
  // 115 and the next begins at 122.
  nextRandomTimer = randomSoundsLoopTime + draws_.Range(minRandomTime, maxRandomTime);
  randomSoundsSource->SetClip(clip);
  return true;
}

void GameplaySounds::Update() {
  const float t = TimeManager::time();
  if (nextRandomTimer > 0 && t >= nextRandomTimer) {
    if (!ChooseNextSwell(t)) {
      // Nothing to play: no more swells rather than a new attempt every frame.
      nextRandomTimer = -1;
    } else if (EffectsOn()) {
      // FadeOut leaves the source at its old level, so without this the new swell could start loud
      // before its fade.
      randomSoundsSource->SetVolume(0);
      GameAudioManager::Instance()->Play3DSound(randomSoundsSource.get());
      // Drawn before the fade starts, because FadeIn takes it as its end level.
      randomSourceVolume = draws_.Range(0.66f, 0.68f);
      FadeInRandomSource(kFadeSeconds);
    }
  }
  // A swell ending at 115 begins to fade just after 112. Clearing the timer makes this happen once
  // per swell. If effects were off, the source isn't playing and FadeOut returns at once.
  if (randomSoundsLoopTime > 0 && t > randomSoundsLoopTime - kFadeSeconds) {
    randomSoundsLoopTime = -1;
    FadeOutRandomSource(kFadeSeconds);
  }
}

void GameplaySounds::FadeInRandomSource(float dur) { StartRoutine(FadeIn(engine::Ref<GameplaySounds>(this), dur)); }

void GameplaySounds::FadeOutRandomSource(float dur) { StartRoutine(FadeOut(engine::Ref<GameplaySounds>(this), dur)); }

engine::Routine GameplaySounds::FadeIn(engine::Ref<GameplaySounds> self, float duration) {
  const bool on = EffectsOn();
  const float start = on ? 0.1f : 0.0f;
  const float end = on ? self->randomSourceVolume : 0.0f;
  float elapsed = 0;
  // The component or its source may be destroyed while the routine waits for a frame, so both are
  // tested again on each pass.
  while (self && self->randomSoundsSource && elapsed < duration) {
    elapsed += TimeManager::deltaTime();
    self->randomSoundsSource->SetVolume(engine::Mathf::Lerp(start, end, elapsed / duration));
    co_await engine::NextFrame{};
  }
}

engine::Routine GameplaySounds::FadeOut(engine::Ref<GameplaySounds> self, float duration) {
  if (!self->randomSoundsSource || !self->randomSoundsSource->isPlaying()) co_return;
  // Starting from the present level avoids a jump when the fade out begins before the fade in is
  // done.
  const float remembered = self->randomSoundsSource->volume();
  float elapsed = 0;
  while (self && self->randomSoundsSource && elapsed < duration) {
    elapsed += TimeManager::deltaTime();
    self->randomSoundsSource->SetVolume(engine::Mathf::Lerp(remembered, 0, elapsed / duration));
    co_await engine::NextFrame{};
  }
  if (!self || !self->randomSoundsSource) co_return;
  self->randomSoundsSource->Stop();
  // Restored only after Stop; the other way round, the faded sound would be heard again at full
  // level.
  self->randomSoundsSource->SetVolume(remembered);
}
