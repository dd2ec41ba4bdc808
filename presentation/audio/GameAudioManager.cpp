/*
 * Decides which menu music and crowd sounds to play and how loud, and leaves the playing to
 * AudioManager. Awake publishes the instance once Initialize has run, and OnDestroy withdraws it.
 * The crowd reactions are tied together by their timestamps: an "oooh" or "uuuh" opens a short
 * window in which the next cheer skips its rate limit and is louder. Game state and stadium clips
 * are asked for at the time of each call, with defaults where nothing is set.
 */
#include "presentation/audio/GameAudioManager.h"

#include <memory>
#include <string>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "presentation/stage/StageGraphicManager.h"

ENGINE_REGISTER_TYPE(GameAudioManager, AudioManager);

namespace {

engine::Ref<GameAudioManager>& Current() {
  static engine::Ref<GameAudioManager> current;
  // The static flag makes the registration run once, on the first call, so an engine reset clears
  // the reference without piling up callbacks.
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

constexpr const char* kDunkMusic = "dunk_music";

// Practice and tutorials have no crowd reactions of the shooting race.
bool QuietGameplay() {
  const auto& quiet = GameAudioManager::hooks().quietGameplay;
  return quiet && quiet();
}

bool PenaltyKicksMatch() {
  const auto& penaltyKicks = GameAudioManager::hooks().penaltyKicksMatch;
  return penaltyKicks && penaltyKicks();
}

// The stadium's own clip name, else the default.
std::string StadiumOr(StageGraphicManager::ClipPtr (StageGraphicManager::*get)() const, const char* fallback) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  const StageGraphicManager::ClipPtr clip = stages != nullptr ? (stages->*get)() : nullptr;
  return clip ? clip->name() : std::string(fallback);
}

}  // namespace

GameAudioManager* GameAudioManager::Instance() { return Current().get(); }

GameAudioManager::Hooks& GameAudioManager::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

void GameAudioManager::Awake() {
  Initialize();
  Current() = this;
  firstTimeForMusic = true;
}

void GameAudioManager::OnDestroy() {
  AudioManager::OnDestroy();
  // Another manager may have taken the place since, and its reference must survive the end of this
  // one.
  if (Current().get() == this) Current().Reset();
}

bool GameAudioManager::PlayOffgameMusic() {
  if (GetLastMusic() == kMenuMusic) return false;
  float offset = soundDraws_.Range(0.0f, 35.0f);
  // The first start plays from the beginning; later ones enter at a drawn point up to 35 s in.
  if (firstTimeForMusic) {
    offset = 0;
    firstTimeForMusic = false;
  }
  // The 4.5 s would lead to full volume, so the level of 0.4 is reached after 1.8 s.
  FadeInMusic(kMenuMusic, 4.5f, STANDARD_MUSIC_VOLUME, offset, 0);
  return true;
}

void GameAudioManager::PlayIngameMusic() { FadeOutMusic(QuietGameplay() ? 1.5f : 2.75f); }

void GameAudioManager::PlayGoalPostExultSoundSR(engine::Vector3 ballPos, bool forced) {
  if (QuietGameplay()) return;
  if (!forced) {
    if (TimeManager::time() - lastGoalPostExultTime < 5) return;
    const auto& targets = hooks().activeTargetPositions;
    bool near = false;
    // With no hook set the list is empty, so an unforced call ends without a sound.
    for (const engine::Vector3& target : targets ? targets() : std::vector<engine::Vector3>{}) {
      if (engine::Vector3::Distance(target, ballPos) < 1.1f) near = true;
    }
    if (!near) return;
  }
  lastGoalPostExultTime = engine::Time::time();
  PlaySound(StadiumOr(&StageGraphicManager::GetOverriddenStadiumOohSound, "oooh"), forced ? 0.8f : 0.7f);
}

void GameAudioManager::PlayGoalPostExultSoundFK() {
  PlaySound(StadiumOr(&StageGraphicManager::GetOverriddenStadiumOohSound, "oooh"), 0.8f);
  lastGoalPostExultTime = engine::Time::time();
}

void GameAudioManager::PlayGoalPostUuuhSoundFK() {
  PlaySound(StadiumOr(&StageGraphicManager::GetOverriddenStadiumUuhSound, "uuuh"), 0.8f);
  lastGoalPostExultTime = engine::Time::time();
}

void GameAudioManager::PlayExultSound(bool forced) {
  if (QuietGameplay()) return;
  const bool afterPost = engine::Time::time() - lastGoalPostExultTime < 0.25f;
  if (!forced && !afterPost && TimeManager::time() - lastExultTime < 4) return;
  float volume = forced ? 0.7f : 0.55f;
  // Comes after the forced volume and overrides it, so a forced cheer right after a post plays at
  // 0.88, not 0.7.
  if (afterPost || PenaltyKicksMatch()) volume = 0.88f;
  PlayExultActualSound(volume);
  lastExultTime = TimeManager::time();
}

void GameAudioManager::PlayExultSoundBad() {
  if (TimeManager::time() - lastExultTime < 5) return;
  PlayExultActualSound(0.55f);
}

void GameAudioManager::PlayExultActualSound(float volume) {
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  const std::vector<ClipPtr> own = stages != nullptr ? stages->GetOverriddenStadiumCrowdExultSound() : std::vector<ClipPtr>{};
  if (!own.empty()) {
    const auto n = static_cast<int32_t>(own.size());
    // The draw is a step from the last index, not an index itself. With four clips, a draw of 0
    // before the first cheer gives -1, which wraps to 3.
    const int32_t r = soundDraws_.Range(0, n);
    // The first cheer's -1 must still land on a clip.
    prevExultRnd = ((r + prevExultRnd) % n + n) % n;
    if (const ClipPtr& clip = own[static_cast<size_t>(prevExultRnd)]) PlaySound(clip->name(), volume);
    return;
  }
  int32_t r = soundDraws_.Range(0, 3);
  // A single redraw makes a repeat less likely but does not rule it out.
  if (r == prevExultRnd) r = soundDraws_.Range(0, 3);
  PlaySound("courtyard_exult" + std::to_string(r), volume);
  prevExultRnd = r;
}

void GameAudioManager::LowerMusicVolume() {
  if (GetLastMusic() == kDunkMusic) StartRoutine(MusicVolumeTask(engine::Ref<GameAudioManager>(this), 0.25f, 3));
}

void GameAudioManager::RestoreMusicVolume() {
  if (GetLastMusic() == kDunkMusic) StartRoutine(MusicVolumeTask(engine::Ref<GameAudioManager>(this), 1, 2.9f));
}

void GameAudioManager::FadeMusicVolume(float volumeTo) {
  StartRoutine(MusicVolumeTask(engine::Ref<GameAudioManager>(this), volumeTo, 3));
}

void GameAudioManager::RestoreMusicVolumeFade(float volume) {
  StartRoutine(MusicVolumeTask(engine::Ref<GameAudioManager>(this), volume, 2.9f));
}

// Static and holding a Ref, because the manager may be destroyed while the routine waits; self is
// therefore tested again after each wait.
engine::Routine GameAudioManager::MusicVolumeTask(engine::Ref<GameAudioManager> self, float target, float rate) {
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  float level = self->GetMusicVolume();
  while (self && level != target) {
    // Moves by a share of the remaining gap. At 60 frames per second and rate 3 that is 0.05, so
    // going from 0.4 to 0.25 the first step reaches 0.3925. At a frame time of zero the level
    // holds and the loop waits.
    const float next = engine::Mathf::Lerp(level, target, engine::Time::deltaTime() * rate);
    // A step too small to move the level would never reach the target.
    if (next == level && engine::Time::deltaTime() > 0) co_return;
    level = next;
    self->SetMusicVolume(level);
    co_await engine::EndOfFrame{};
  }
}
