// The game's own sounds over the audio manager: menu music, the crowd's
// reactions and their gates, the stadium's swells, world ambience and the
// two effect components.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/math/Random.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/CyberMondaySFX.h"
#include "presentation/audio/DiapasonEffect.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/audio/GameplaySounds.h"
#include "presentation/audio/WorldAmbientSound.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

// Common ground for the sound tests: a game manager set to penalty kicks, and an audio manager
// with sounds and music switched on. Tests about other modes change the gameplay type themselves.
class MatchSoundsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindPresentationServices(waiting);
    clock = TimeManager::Instance();
    game = CreateWith<GameManager>("GameManager");
    game->SetCurrentGameplay(GameManager::GameplayTypes::Penaltykick);
    audio = engine::Instantiate(engine::Template::Load("GameAudioManager"))->GetComponent<GameAudioManager>();
    Step();
    audio->EnableSounds();
    audio->EnableMusics();
  }
  // Volumes of the pool's sources now sounding `clip` (by prefix).
  std::vector<float> Playing(const std::string& clip) const {
    std::vector<float> out;
    for (const engine::AudioSource* s : audio->PooledSources()) {
      // rfind with position 0 matches a prefix only, so "swell" would find "swell0" but not
      // "upswell". The volumes come in the pool's order, which matters to a test that reads
      // back().
      if (s->isPlaying() && s->clip() && s->clip()->name().rfind(clip, 0) == 0) out.push_back(s->volume());
    }
    return out;
  }
  // Stops the game clock while Step still drives frames, so a test can see what keeps moving
  // during a pause.
  void Pause() { clock->MasterSource()->Pause(); }
  void Resume() { clock->MasterSource()->Resume(); }

  TimeManager* clock = nullptr;
  GameManager* game = nullptr;
  GameAudioManager* audio = nullptr;
};

TEST_F(MatchSoundsTest, TheFirstMenuMusicStartsAtItsBeginningAndLaterOnesSomewhereInTheFirst35Seconds) {
  EXPECT_TRUE(audio->PlayOffgameMusic());
  EXPECT_EQ(audio->GetLastMusic(), "interface");
  EXPECT_FLOAT_EQ(audio->CurrentMusicOffset(), 0);
  // Asked again while it plays: nothing changes.
  StepSeconds(2);
  const float at = audio->CurrentMusicOffset();
  EXPECT_FALSE(audio->PlayOffgameMusic());
  EXPECT_FLOAT_EQ(audio->CurrentMusicOffset(), at);
  // It rises to the menu level in 1.8 s.
  EXPECT_NEAR(audio->GetMusicVolume(), GameAudioManager::STANDARD_MUSIC_VOLUME, 1e-4);
  std::set<float> offsets;
  // StopMusic comes first because a request made while the music plays is refused, as checked
  // above. Out of five random starts at least two must differ, and none may be exactly 0, the
  // offset kept for the first start.
  for (int32_t i = 0; i < 5; ++i) {
    audio->StopMusic();
    ASSERT_TRUE(audio->PlayOffgameMusic());
    const float offset = audio->CurrentMusicOffset();
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 35);
    offsets.insert(offset);
  }
  EXPECT_GT(offsets.size(), 1u);
  EXPECT_EQ(offsets.count(0.0f), 0u);
}

TEST_F(MatchSoundsTest, DuelPostReactionsHaveNoGateButTheShootingRacesWaitForATargetOrAreForced) {
  audio->PlayGoalPostExultSoundFK();
  StepSeconds(1);
  audio->PlayGoalPostExultSoundFK();
  // Both calls still sound, so the second, 1 s later, was neither refused nor did it cut off the
  // first.
  EXPECT_EQ(Playing("oooh"), (std::vector<float>{0.8f, 0.8f}));
  audio->PlayGoalPostUuuhSoundFK();
  EXPECT_EQ(Playing("uuuh"), (std::vector<float>{0.8f}));

  // Long enough for the earlier "oooh" clips to end; otherwise the check for silence below would
  // find them.
  StepSeconds(6);
  // Not forced: only next to an active target, and there is none.
  audio->PlayGoalPostExultSoundSR(Vector3{0, 1, 0}, false);
  EXPECT_TRUE(Playing("oooh").empty());
  audio->PlayGoalPostExultSoundSR(Vector3{0, 1, 0}, true);
  EXPECT_EQ(Playing("oooh"), (std::vector<float>{0.8f}));
}

TEST_F(MatchSoundsTest, PracticeAndTutorialsSilenceTheRaceReactionsButNotTheDuelOnes) {
  for (auto type : {GameManager::GameplayTypes::Practice, GameManager::GameplayTypes::Tutorial}) {
    SCOPED_TRACE(static_cast<int32_t>(type));
    game->SetCurrentGameplay(type);
    // Puts the last cheer far in the past, so the silence below comes from the gameplay type and
    // not from a time gate, and the quiet cheer's 5 s wait can't hold it back.
    audio->lastExultTime = -100;
    audio->PlayGoalPostExultSoundSR(Vector3{}, true);
    audio->PlayExultSound(true);
    // Checked before the duel calls, which use clips with the same prefixes.
    EXPECT_TRUE(Playing("oooh").empty());
    EXPECT_TRUE(Playing("courtyard_exult").empty());
    audio->PlayGoalPostExultSoundFK();
    audio->PlayExultSoundBad();
    EXPECT_FALSE(Playing("oooh").empty());
    EXPECT_FALSE(Playing("courtyard_exult").empty());
    // The next type begins by expecting silence, so nothing may be left sounding.
    audio->StopAllSources();
  }
}

// Volumes and the 4 s gate of the cheers (outside a duel match).
TEST_F(MatchSoundsTest, ACheerJustAfterAPostIsLoudAndPassesTheGate) {
  game->SetCurrentGameplay(GameManager::GameplayTypes::TargetRace);
  StepSeconds(5);
  audio->PlayExultSound(false);
  EXPECT_EQ(Playing("courtyard_exult"), (std::vector<float>{0.55f}));
  StepSeconds(1);
  // The unforced call 1 s after the first cheer is dropped, while the forced one right after it
  // passes and sounds louder, at 0.7 instead of 0.55.
  audio->PlayExultSound(false);  // within 4 s: nothing
  EXPECT_EQ(Playing("courtyard_exult").size(), 1u);
  audio->PlayExultSound(true);
  EXPECT_EQ(Playing("courtyard_exult").back(), 0.7f);
  audio->StopAllSources();
  StepSeconds(1);
  audio->PlayGoalPostExultSoundFK();
  StepSeconds(0.2);
  // Only 1.2 s have passed since the forced cheer, so the 4 s gate would refuse this one; the post
  // sound 0.2 s earlier lets it through, at 0.88.
  audio->PlayExultSound(false);
  EXPECT_EQ(Playing("courtyard_exult"), (std::vector<float>{0.88f}));
  // The quiet cheer waits 5 s after the last cheer and does not count as one.
  const float last = audio->lastExultTime;
  audio->PlayExultSoundBad();
  EXPECT_EQ(Playing("courtyard_exult").size(), 1u);
  // Just over the 5 s wait. The sources are then stopped so that the new quiet cheer alone can
  // match.
  StepSeconds(5.1);
  audio->StopAllSources();
  audio->PlayExultSoundBad();
  EXPECT_EQ(Playing("courtyard_exult"), (std::vector<float>{0.55f}));
  EXPECT_EQ(audio->lastExultTime, last);
}

TEST_F(MatchSoundsTest, DefaultCheersPickOneOfThreeClipsAvoidingTheLastOnce) {
  std::set<int32_t> used;
  for (int32_t i = 0; i < 40; ++i) {
    audio->PlayExultActualSound(0.5f);
    ASSERT_GE(audio->prevExultRnd, 0);
    ASSERT_LE(audio->prevExultRnd, 2);
    used.insert(audio->prevExultRnd);
    audio->StopAllSources();
  }
  // The indices are held to 0, 1 and 2 above, so a size of 3 means that each clip was picked at
  // least once in the 40 draws.
  EXPECT_EQ(used.size(), 3u);
}

// Adds a GameplaySounds with a chosen number of swell clips to the audio manager set-up.
class SwellsTest : public MatchSoundsTest {
 protected:
  // The object stays inactive while the clips are filled in, so the component wakes with its data
  // in place. Each call replaces `sounds`; a test that calls it again must destroy the earlier
  // object itself.
  GameplaySounds* Make(size_t clips) {
    engine::GameObject* go = CreateObject("GameplayManager");
    go->SetActive(false);
    sounds = go->AddComponent<GameplaySounds>();
    sounds->supportersSound = audio->GetAudioClip("supporters");
    for (size_t i = 0; i < clips; ++i) {
      sounds->randomCrowdSounds.push_back(engine::AudioClip::WithLength("swell" + std::to_string(i), 16));
    }
    go->SetActive(true);
    return sounds;
  }
  GameplaySounds* sounds = nullptr;
};

TEST_F(SwellsTest, ThreeSwellsNeverRepeatAndOneClipIsAlwaysUsed) {
  for (size_t count : {3u, 1u}) {
    SCOPED_TRACE(count);
    Make(count);
    sounds->StartRandomSounds();
    std::vector<int32_t> order;
    int32_t last = -1;
    // At 60 steps a second this is 200 s. The first swell comes within 9 s and the next ones at
    // most 18 + 9.5 = 27.5 s apart, so at least seven begin, one more than the six asked for
    // below.
    for (int32_t i = 0; i < 60 * 200; ++i) {
      Step();
      if (sounds->randomSoundsSource->isPlaying() && sounds->lastRandomSoundIndex != last) {
        order.push_back(sounds->lastRandomSoundIndex);
        last = sounds->lastRandomSoundIndex;
      } else if (!sounds->randomSoundsSource->isPlaying()) {
        // Forgetting the index in the quiet between swells lets the same index be recorded again.
        // Without it a single clip would give one entry in all, and a repeat among three clips
        // would go unseen.
        last = -1;
      }
    }
    ASSERT_GE(order.size(), 6u);
    for (size_t i = 1; i < order.size(); ++i) {
      if (count > 1) {
        EXPECT_NE(order[i], order[i - 1]);
      } else {
        EXPECT_EQ(order[i], 0);
      }
    }
    sounds->StopRandomSounds();
    // Covers the 1 s fade that StopRandomSounds starts, after which the source is stopped.
    StepSeconds(1.5);
    EXPECT_FALSE(sounds->randomSoundsSource->isPlaying());
    DestroyImmediate(sounds->gameObject());
  }
}

TEST_F(SwellsTest, ASwellFadesInOverThreeSecondsAndStandsStillWhileThePauseLasts) {
  Make(2);
  sounds->StartRandomSounds();
  const float due = sounds->nextRandomTimer;
  // The first delay is drawn from 4 to 9 whole seconds.
  EXPECT_GE(due - TimeManager::time(), 4);
  EXPECT_LE(due - TimeManager::time(), 9);
  // The extra 0.05 s makes sure that an Update has run after the due time.
  StepSeconds(due - TimeManager::time() + 0.05);
  ASSERT_TRUE(sounds->randomSoundsSource->isPlaying());
  const float ends = sounds->randomSoundsLoopTime;
  // The end is counted from the frame that noticed the due time, a little after `due`, hence the
  // 0.1 s of slack.
  EXPECT_GE(ends - due, 14 - 0.1f);
  EXPECT_LE(ends - due, 18 + 0.1f);
  StepSeconds(1);
  const float rising = sounds->randomSoundsSource->volume();
  // One second into a 3 s rise from 0.1 to about 0.67, the volume should be near 0.3.
  EXPECT_GT(rising, 0.1f);
  EXPECT_LT(rising, 0.66f);
  Pause();
  StepSeconds(2);
  EXPECT_FLOAT_EQ(sounds->randomSoundsSource->volume(), rising);
  EXPECT_FLOAT_EQ(sounds->randomSoundsLoopTime, ends);
  Resume();
  // With the second before the pause this makes 3.5 s of fading, so the 3 s rise is over and the
  // drawn level reached.
  StepSeconds(2.5);
  EXPECT_NEAR(sounds->randomSoundsSource->volume(), sounds->randomSourceVolume, 1e-5);
  // The stadium's ambience runs beside it, and stops with every ambient sound.
  sounds->PlayAmbientSound();
  EXPECT_TRUE(audio->IsPlayingAmbient("supporters"));
  sounds->StopAmbientSound();
  EXPECT_FALSE(audio->IsPlayingAmbient("supporters"));
}

TEST_F(SwellsTest, WithoutSwellClipsNothingIsScheduledAgainAndAgain) {
  Make(0);
  sounds->StartRandomSounds();
  StepSeconds(10);
  // Ten seconds go past the latest first start of 9 s. The value -1 shows that the failed choice
  // cancelled the timer instead of leaving it due in each frame.
  EXPECT_EQ(sounds->nextRandomTimer, -1);
  EXPECT_FALSE(sounds->randomSoundsSource->isPlaying());
}

TEST_F(MatchSoundsTest, WorldAmbienceIsHeardNearTheCameraAndMutedWhilePaused) {
  engine::GameObject* camera = CreateObject("Camera");
  camera->SetTag("MainCamera");
  engine::GameObject* go = CreateObject("Fountain");
  go->SetActive(false);
  // The camera starts 30 away, beyond the range of 10. Moved to z = 25 it is 5 away and the source
  // plays; moved back to 0 it is out of range again.
  go->transform()->SetPosition(Vector3{0, 0, 30});
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClip::WithLength("fountain", 5));
  source->SetLoop(true);
  source->SetMaxDistance(10);
  go->AddComponent<WorldAmbientSound>();
  go->SetActive(true);
  // Its checks draw their own numbers, never the match's.
  const engine::Random::State shared = engine::Random::state();
  // Distance checks are at most 0.148 s apart, so half a second is sure to contain one.
  StepSeconds(0.5);
  EXPECT_FALSE(source->isPlaying());
  camera->transform()->SetPosition(Vector3{0, 0, 25});
  StepSeconds(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->mute());
  Pause();
  // One frame is enough, since the mute is set on each Update and not on the distance timer.
  Step();
  EXPECT_TRUE(source->mute());
  Resume();
  Step();
  EXPECT_FALSE(source->mute());
  camera->transform()->SetPosition(Vector3{0, 0, 0});
  StepSeconds(0.5);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(engine::Random::state(), shared);
}

TEST_F(MatchSoundsTest, AVibrationStartedDuringAnotherSharesItsRestPoint) {
  auto* fork = CreateWith<DiapasonEffect>("Fork");
  fork->transform()->SetPosition(Vector3{1, 2, 3});
  fork->Shake(1);
  StepSeconds(0.13);
  EXPECT_NE(fork->transform()->position(), (Vector3{1, 2, 3}));
  fork->Shake(2);
  // The second shake begins while the object is displaced. Had it taken that position as its rest,
  // the object would end up away from (1, 2, 3).
  EXPECT_EQ(fork->basePosition, (Vector3{1, 2, 3}));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(fork->transform()->position().x, 1);
  // 2.5 s after the second shake of 2 s began, it is over: the position is exactly the rest again,
  // and the start time is back at -1, which stands for no shake.
  StepSeconds(2);
  EXPECT_EQ(fork->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(fork->shakeStartTime, -1);
  EXPECT_EQ(fork->Offset(0, 0), 0);
}

TEST_F(MatchSoundsTest, ABurstWaitsItsDelayPlaysWithItsSoundAndRestsARandomWhile) {
  engine::GameObject* go = CreateObject("Sale");
  go->SetActive(false);
  auto* particles = go->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(true);
  auto* sfx = go->AddComponent<CyberMondaySFX>();
  sfx->particleSystemArray = {particles};
  sfx->audioClip = engine::AudioClip::WithLength("sale_burst", 1);
  go->SetActive(true);
  const engine::Random::State shared = engine::Random::state();
  particles->Play();
  // No particles are allowed during the delay, although the system has been told to play; the
  // limit rises to 1000 when the burst begins.
  EXPECT_EQ(particles->maxParticles(), 0);
  StepSeconds(0.35);
  EXPECT_TRUE(sfx->isPlaying);
  EXPECT_EQ(particles->maxParticles(), 1000);
  EXPECT_TRUE(sfx->audioSource->isPlaying());
  StepSeconds(2.1);
  EXPECT_FALSE(sfx->isPlaying);
  EXPECT_EQ(particles->maxParticles(), 0);
  EXPECT_GE(sfx->sfxTime, 4 - 0.2f);
  EXPECT_LE(sfx->sfxTime, 10);
  // Neither the delay nor the rest may draw from the shared generator, or a decoration would
  // change the match's random sequence.
  EXPECT_EQ(engine::Random::state(), shared);
}

}  // namespace
