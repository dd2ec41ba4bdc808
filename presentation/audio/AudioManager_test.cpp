/*
 * Checks the audio manager by stepping the engine's time and then reading sources, volumes and the
 * log. A test usually calls MakeManager, asks for sounds or music, steps a chosen number of
 * seconds and compares the result. Clip lengths and fade durations are known, so the steps are
 * picked to land just before or just after the moment something should change. Two fixtures share
 * the same helpers: one runs on the plain engine, the other adds a preference store for the tests
 * about saved switches.
 */
#include "presentation/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// A game audio manager with a small pool and a handful of clips, switches on.
template <class Base>
class AudioFixture : public Base {
 protected:
  // The object is inactive while the component is added and filled, so the pool size and the clips
  // are in place before activation sets the manager up. Pass switchesOn as false to see the
  // switches as the manager itself leaves them.
  GameAudioManager* MakeManager(int32_t pool = 2, bool switchesOn = true) {
    clock = TimeManager::Instance();
    engine::GameObject* go = engine::GameObject::Create("Audio");
    go->SetActive(false);
    audio = go->AddComponent<GameAudioManager>();
    audio->AUDIO_SOURCES = pool;
    // The lengths matter to the tests: "click" ends within a 0.4 s step while "kick" still plays,
    // and "interface" outlasts the music fades. The null entry checks that a gap in the bank does
    // no harm.
    audio->GenericAudioClips = {Clip("click", 0.3f), Clip("kick", 1.0f), Clip("interface", 60.0f),
                                Clip("rain", 2.0f), nullptr};
    go->SetActive(true);
    this->Step();
    if (switchesOn) {
      audio->EnableSounds();
      audio->EnableMusics();
    }
    return audio;
  }
  static std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::WithLength(name, seconds);
  }
  // Accepts null, so a refused effect counts as unheard. It asks for audibility rather than
  // isPlaying, because the pause tests are about what reaches the listener.
  static bool Heard(const engine::AudioSource* s) { return s != nullptr && s->isAudible(); }

  // Both pointers stay null until MakeManager or the test itself sets them, so neither may be used
  // earlier.
  TimeManager* clock = nullptr;
  GameAudioManager* audio = nullptr;
};

class AudioManagerTest : public AudioFixture<EngineFixture> {};

TEST_F(AudioManagerTest, AFullPoolDropsTheNextEffectAndKeepsThePlayingOnes) {
  MakeManager(2);
  engine::AudioSource* first = audio->PlaySound("kick", false);
  engine::AudioSource* second = audio->PlaySound("click", false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Two sources are busy and the pool holds two, so the third request gets null instead of cutting
  // off a playing effect.
  EXPECT_EQ(audio->PlaySound("kick", false), nullptr);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  // Once "click" has ended its source is free again.
  StepSeconds(0.4);
  // After 0.4 s "click" (0.3 s) is over and "kick" (1.0 s) is not, which leaves the second source
  // as the one to reuse.
  EXPECT_EQ(audio->PlaySound("kick", false), second);
}

TEST_F(AudioManagerTest, NamesAreLookedUpByTheirLastSegment) {
  MakeManager();
  engine::AudioSource* s = audio->PlaySound("ui/click", false);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->name(), "click");
  EXPECT_TRUE(audio->ExistClip("menus/deep/click"));
  EXPECT_EQ(audio->GetAudioClip("click")->name(), "click");
  // GetAudioClip takes the name as it stands, without cutting the path, and throws on a miss,
  // unlike ExistClip and PlaySound above.
  EXPECT_THROW(audio->GetAudioClip("ui/click"), std::out_of_range);
  // An unknown name is silent, logs nothing and leaves the source free.
  engine::AudioSource* unknown = audio->PlaySound("no_such_sound", false);
  ASSERT_NE(unknown, nullptr);
  EXPECT_FALSE(unknown->isPlaying());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AudioManagerTest, TheFirstClipOfANameIsKeptAndTheSecondLogged) {
  // Built by hand instead of through MakeManager, because the scene clips must also be set before
  // the object is activated.
  clock = TimeManager::Instance();
  engine::GameObject* go = CreateObject("Audio");
  go->SetActive(false);
  audio = go->AddComponent<GameAudioManager>();
  auto generic = Clip("click", 0.3f);
  audio->GenericAudioClips = {generic};
  audio->SceneAudioClips = {Clip("click", 5.0f)};
  go->SetActive(true);
  Step();
  // Compares the clip objects, since both carry the same name and the name alone could not tell
  // which one was kept.
  EXPECT_EQ(audio->GetSoundClip("click"), generic);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "click"));
}

TEST_F(AudioManagerTest, DisabledEffectsPlayNothing) {
  MakeManager(2, false);
  EXPECT_FALSE(audio->SoundsEnabled);
  EXPECT_EQ(audio->PlaySound("click", false), nullptr);
  audio->EnableSounds();
  EXPECT_NE(audio->PlaySound("click", false), nullptr);
}

TEST_F(AudioManagerTest, DuringAPauseOnlyEffectsMarkedForThePauseAreHeard) {
  MakeManager(3);
  engine::AudioSource* before = audio->PlaySound("kick", false);
  // The effect started earlier is silenced by the pause and must be heard again after Resume, so
  // it is suspended and not stopped.
  clock->MasterSource()->Pause();
  EXPECT_TRUE(audio->SourcesPaused());
  EXPECT_FALSE(Heard(before));
  engine::AudioSource* quiet = audio->PlaySound("click", false);
  EXPECT_FALSE(Heard(quiet));
  engine::AudioSource* loud = audio->PlaySound("click", true);
  EXPECT_TRUE(Heard(loud));
  clock->MasterSource()->Resume();
  EXPECT_FALSE(audio->SourcesPaused());
  EXPECT_TRUE(Heard(before));
}

TEST_F(AudioManagerTest, ADelayedEffectTakesWhicheverSourceIsFreeThenAtCentreAndNormalPitch) {
  MakeManager(2);
  // The 0.5 is the delay: nothing new is heard at 0.45 s and the click plays at 0.55 s.
  engine::AudioSource* configured = audio->PlaySoundDelayed("click", 0.8f, false, 0.5f, -1.0f);
  ASSERT_NE(configured, nullptr);
  EXPECT_FALSE(configured->isPlaying());
  // The configured source stays free, so the next effect takes it.
  engine::AudioSource* busy = audio->PlaySound("kick", false);
  EXPECT_EQ(busy, configured);
  StepSeconds(0.45);
  EXPECT_EQ(engine::AudioListener::NowPlaying(), (std::vector<std::string>{"kick"}));
  StepSeconds(0.1);
  // "kick" lasts 1.0 s and still holds the first source at 0.55 s, so the click has to start on
  // the second. That source was never configured by the delayed call, hence the centred pan and
  // normal pitch; the volume of 0.8 does carry over.
  engine::AudioSource* other = audio->PooledSources()[1];
  ASSERT_TRUE(other->isPlaying());
  EXPECT_EQ(other->clip()->name(), "click");
  EXPECT_FLOAT_EQ(other->panStereo(), 0.0f);
  EXPECT_FLOAT_EQ(other->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(other->volume(), 0.8f);
}

TEST_F(AudioManagerTest, FadingOutStopsAndForgetsTheTrack) {
  MakeManager();
  audio->PlayMusic("interface", 1.0f);
  StepSeconds(1.0);
  audio->FadeOutMusic(2.0f);
  StepSeconds(1.0);
  // Halfway through a 2 s fade from full volume, 1 s leaves 0.5; the tolerance covers the
  // whole-frame steps.
  EXPECT_NEAR(audio->GetMusicVolume(), 0.5f, 0.02f);
  // Brings the total to 2.1 s, just past the end of the fade, when the track, its offset and its
  // name must all be gone.
  StepSeconds(1.1);
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
  EXPECT_FLOAT_EQ(audio->CurrentMusicOffset(), 0.0f);
  EXPECT_EQ(audio->GetLastMusic(), "");
}

TEST_F(AudioManagerTest, FadingToAValueKeepsThePlayingTrack) {
  MakeManager();
  audio->PlayMusic("interface", 1.0f);
  audio->FadeMusicToValue(1.0f, 0.4f);
  StepSeconds(1.1);
  EXPECT_TRUE(audio->MusicSource()->isPlaying());
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f);
  EXPECT_EQ(audio->GetLastMusic(), "interface");
  // A fade to the volume already set changes nothing, even a fade out later.
  audio->FadeMusicToValue(1.0f, 0.4f);
  // The volume is already 0.4, so no fade may have been started above. One still running would
  // overwrite this 0.7 during the next 1.1 s.
  audio->SetMusicVolume(0.7f);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.7f);
}

TEST_F(AudioManagerTest, FadesOfNoLengthReachTheirTargetOnTheNextFrame) {
  MakeManager();
  audio->PlayMusic("interface", 1.0f);
  audio->FadeMusicToValue(0.0f, 0.2f);
  Step();
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.2f);
  // A fade-in of no length lands on its target, not on full volume, and is over.
  for (const float length : {-1.0f, 0.0f}) {
    // Names the length in a failure message, since both passes of the loop run the same checks.
    SCOPED_TRACE(length);
    audio->FadeInMusic("interface", length, 0.6f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.6f);
    // Moving the volume by hand shows whether the fade is over: one still alive would pull it away
    // from 0.3 on the next frame.
    audio->SetMusicVolume(0.3f);
    Step();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
  }
  audio->FadeOutMusic(0.0f);
  Step();
  EXPECT_EQ(audio->GetLastMusic(), "");
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, AFadeInRisesAtFullVolumePerDurationAndStopsAtItsTarget) {
  MakeManager();
  // The 4.5 s is the time to reach full volume, not the target. The rise is 1 / 4.5 per second, so
  // 0.9 s gives 0.2 and the target of 0.4 comes at 1.8 s.
  audio->FadeInMusic("interface", 4.5f, GameAudioManager::STANDARD_MUSIC_VOLUME, 10.0f, 0.0f);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.0f);
  EXPECT_NEAR(audio->CurrentMusicOffset(), 10.0f, 1e-4f);
  StepSeconds(0.9);
  EXPECT_NEAR(audio->GetMusicVolume(), 0.2f, 0.01f);
  // At 2.4 s in total an unchecked rise would stand at about 0.53, so 0.4 proves that the fade
  // stopped at its target.
  StepSeconds(1.5);
  // Stopped one frame past the target, then left alone.
  EXPECT_NEAR(audio->GetMusicVolume(), 0.4f, 0.01f);
}

// A fade-in asked for while music is off waits for the switch: turned on
// minutes later, the menu music rises to its level again, not above it.
TEST_F(AudioManagerTest, AFadeInAskedForWhileMusicIsOffRisesToItsTargetWhenMusicComesBack) {
  MakeManager();
  audio->DisableMusics();
  ASSERT_TRUE(audio->PlayOffgameMusic());
  // Had the fade counted these 10 s, it would be far beyond its target by the time music returns.
  // The 0.2 found 0.9 s after the switch shows that the rise starts there.
  StepSeconds(10.0);
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
  audio->EnableMusics();
  StepSeconds(0.9);
  EXPECT_TRUE(audio->MusicSource()->isPlaying());
  EXPECT_NEAR(audio->GetMusicVolume(), 0.2f, 0.01f);
  StepSeconds(1.5);
  EXPECT_NEAR(audio->GetMusicVolume(), GameAudioManager::STANDARD_MUSIC_VOLUME, 0.01f);
}

TEST_F(AudioManagerTest, DisablingMusicDuringAFadeStopsItNextFrame) {
  MakeManager();
  audio->PlayMusic("interface", 1.0f);
  audio->FadeOutMusic(5.0f);
  audio->DisableMusics();
  // The fade had 5 s to run, so a source that is silent after one frame was stopped by the switch
  // and not by the fade's end.
  Step();
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
  audio->EnableMusics();
  StepSeconds(1.0);
  // Nothing comes back until a caller starts a track.
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
  audio->PlayMusic("interface", 1.0f);
  EXPECT_TRUE(audio->MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, ADelayedMusicStartWaitsOnTheGameClock) {
  MakeManager();
  audio->PlayMusicDelayed("interface", 1.0f, 0.5f);
  StepSeconds(0.5);
  clock->MasterSource()->Pause();
  // Half of the 1 s delay has passed when the pause begins, and these 2 s must not count. The 0.6
  // s after the resume bring the game clock to 1.1 s, just past the start.
  StepSeconds(2.0);
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
  clock->MasterSource()->Resume();
  StepSeconds(0.6);
  EXPECT_TRUE(audio->MusicSource()->isPlaying());
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.5f);
}

TEST_F(AudioManagerTest, AResumeBringsBackOnlyACurrentTrack) {
  MakeManager();
  audio->PlayMusic("interface", 1.0f, 12.0f);
  clock->MasterSource()->Pause();
  StepSeconds(1.0);
  clock->MasterSource()->Resume();
  EXPECT_TRUE(Heard(audio->MusicSource()));
  // The track began at 12 s and spent the one second of stepping paused; had it kept running, the
  // offset would be near 13.
  EXPECT_NEAR(audio->CurrentMusicOffset(), 12.0f, 0.02f);

  // A stopped track is no longer current, so the pause and resume that follow have nothing to
  // bring back.
  audio->StopMusic();
  clock->MasterSource()->Pause();
  clock->MasterSource()->Resume();
  EXPECT_FALSE(audio->MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, AmbientLoopsStartOncePerNameAndMuteWithTheEffects) {
  MakeManager(3);
  audio->PlayAmbientSound("rain", 1.0f);
  // The repeated request finds "rain" already present and adds no second entry, so the count stays
  // at one.
  audio->PlayAmbientSound("rain", 1.0f);
  EXPECT_EQ(audio->AmbientCount(), 1u);
  EXPECT_TRUE(audio->IsPlayingAmbient("rain"));
  audio->DisableSounds();
  // An ambient asked for while effects are off keeps an empty entry.
  audio->PlayAmbientSound("kick", 1.0f);
  EXPECT_EQ(audio->AmbientCount(), 2u);
  audio->EnableSounds();
  audio->StopAmbientSound("rain");
  EXPECT_FALSE(audio->IsPlayingAmbient("rain"));
  audio->StopAmbientSounds();
  EXPECT_EQ(audio->AmbientCount(), 0u);
}

TEST_F(AudioManagerTest, PlacedSourcesFollowTheEffectsSwitch) {
  // The source exists before the manager is made, so that the manager finds it in the scene and
  // counts it.
  auto* placed = CreateObject("Fountain")->AddComponent<engine::AudioSource>();
  placed->SetClip(Clip("water", 3.0f));
  // Without this the source could start by itself and hide whether Play3DSound obeyed the switch.
  placed->SetPlayOnAwake(false);
  MakeManager();
  EXPECT_EQ(audio->SceneSourceCount(), 1u);
  audio->DisableSounds();
  EXPECT_TRUE(placed->mute());
  audio->Play3DSound(placed);
  EXPECT_FALSE(placed->isPlaying());
  audio->EnableSounds();
  EXPECT_FALSE(placed->mute());
  audio->Play3DSound(placed);
  EXPECT_TRUE(placed->isPlaying());
}

TEST_F(AudioManagerTest, AFadingEffectLosesAFixedStepPerFrame) {
  MakeManager();
  engine::AudioSource* s = audio->PlaySoundWithFade("interface", 99.0f);
  ASSERT_NE(s, nullptr);
  // Falling to 0.5 in 100 frames means a loss of about 0.005 per frame from full volume. The 101
  // frames that follow take it just past zero, where the source stops and leaves the fading list.
  StepFrames(100);
  EXPECT_NEAR(s->volume(), 0.5f, 1e-3f);
  StepFrames(101);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->FadingOutCount(), 0u);
}

TEST_F(AudioManagerTest, SceneClipsReplaceTheFormerSceneSet) {
  MakeManager();
  auto whistle = Clip("whistle", 1.0f);
  audio->ReplaceSceneClips({whistle, nullptr});
  EXPECT_EQ(audio->GetSoundClip("whistle"), whistle);
  // The new set takes the place of the old one: "whistle" is gone, while "click" from the bank
  // remains.
  audio->ReplaceSceneClips({Clip("horn", 1.0f)});
  EXPECT_EQ(audio->GetSoundClip("whistle"), nullptr);
  EXPECT_NE(audio->GetSoundClip("horn"), nullptr);
  EXPECT_NE(audio->GetSoundClip("click"), nullptr);
  auto stadium = Clip("crowd_goal", 2.0f);
  audio->AddSound(stadium);
  EXPECT_EQ(audio->GetSoundClip("crowd_goal"), stadium);
  audio->RemoveSound(stadium);
  EXPECT_FALSE(audio->ExistClip("crowd_goal"));
}

// A stadium brings clips named like the bank's ("supporters"); once it goes, the bank's are back.
TEST_F(AudioManagerTest, AClipOfAKnownNameHidesTheKnownOneUntilItIsRemoved) {
  MakeManager();
  const auto bank = audio->GetSoundClip("kick");
  ASSERT_NE(bank, nullptr);
  auto stadium = Clip("kick", 2.0f);
  auto event = Clip("kick", 3.0f);
  audio->AddSound(stadium);
  EXPECT_EQ(audio->GetSoundClip("kick"), stadium);
  audio->AddSound(event);
  EXPECT_EQ(audio->GetSoundClip("kick"), event);
  // Removed out of order: the one heard stays until it goes too.
  audio->RemoveSound(stadium);
  EXPECT_EQ(audio->GetSoundClip("kick"), event);
  audio->RemoveSound(event);
  EXPECT_EQ(audio->GetSoundClip("kick"), bank);
  // A clip that was never added takes nothing away.
  audio->RemoveSound(Clip("kick", 4.0f));
  audio->RemoveSound(stadium);
  EXPECT_EQ(audio->GetSoundClip("kick"), bank);

  // Scene clips hide the bank's the same way.
  const auto bankRain = audio->GetSoundClip("rain");
  auto sceneRain = Clip("rain", 5.0f);
  audio->ReplaceSceneClips({sceneRain});
  EXPECT_EQ(audio->GetSoundClip("rain"), sceneRain);
  // An empty set is a valid way to drop the scene clips and uncovers the bank's "rain" again.
  audio->ReplaceSceneClips({});
  EXPECT_EQ(audio->GetSoundClip("rain"), bankRain);
}

TEST_F(AudioManagerTest, RangesAppendADrawnNumber) {
  MakeManager();
  // Sounds draw from their own generator, never from the one the match uses.
  const engine::Random::State shared = engine::Random::state();
  audio->AddSound(Clip("courtyard_exult0", 1.0f));
  audio->AddSound(Clip("courtyard_exult1", 1.0f));
  for (int i = 0; i < 8; ++i) {
    engine::AudioSource* s = audio->PlaySoundRange("courtyard_exult", 2);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_TRUE(s->clip()->name() == "courtyard_exult0" || s->clip()->name() == "courtyard_exult1");
    // Frees the source for the next round; the pool of two could not hold eight clips of one
    // second started without a step between them.
    s->Stop();
  }
  audio->PlayExultActualSound(0.5f);
  audio->PlayOffgameMusic();
  // PlayOffgameMusic does nothing while the menu track is the last music, so it must be stopped
  // before a second start. The first start is at offset 0 and the second at a drawn one.
  audio->StopMusic();
  audio->PlayOffgameMusic();
  EXPECT_GT(audio->CurrentMusicOffset(), 0.0f);
  EXPECT_EQ(engine::Random::state(), shared);
}

TEST_F(AudioManagerTest, ThePackagedManagerKnowsTheGamesSoundNames) {
  // The time manager is set up before the template is loaded, as MakeManager does for the other
  // tests.
  TimeManager::Instance();
  ASSERT_NE(engine::Instantiate(engine::Template::Load("GameAudioManager")), nullptr);
  audio = GameAudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  Step();
  EXPECT_EQ(audio->PooledSources().size(), 16u);
  audio->EnableSounds();
  engine::AudioSource* s = audio->PlaySound("ui/click", false);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->name(), "click");
  for (const char* name : {"menu_open_bag_zip", "single_whistle", "final_whistle", "oooh", "uuuh", "interface",
                           "courtyard_exult0", "courtyard_exult2", "321", "achievment_popup"}) {
    EXPECT_TRUE(audio->ExistClip(name)) << name;
  }
  // Duplicate clip names are logged as errors, so a clean log also means that the packaged bank
  // has none.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Runs the same helpers over a preference store, so that the switches can be loaded, saved and
// carried across a restart.
class AudioSwitchesTest : public AudioFixture<PreferenceStoreFixture> {};

TEST_F(AudioSwitchesTest, SwitchesSurviveARestart) {
  StartShared();
  // Leaves the switches alone, so the values checked next come from the store's defaults and not
  // from the helper.
  MakeManager(2, false);
  EXPECT_TRUE(audio->SoundsEnabled);
  EXPECT_TRUE(audio->MusicsEnabled);
  audio->DisableSounds();
  audio->DisableMusics();
  // The write has to finish before the store is torn down, or the restart might not find the new
  // values.
  ASSERT_TRUE(Pump([] { return !Prefs::isSavingSharedData(); }));
  Prefs::OnDestroy();
  Restart();
  StartShared();
  MakeManager(2, false);
  EXPECT_FALSE(audio->SoundsEnabled);
  EXPECT_FALSE(audio->MusicsEnabled);
}

TEST_F(AudioSwitchesTest, ALateStoreLoadSetsTheSwitchesWhenItArrives) {
  Prefs::Initialize();
  // The manager is made while the store is still loading, so its switches start off and turn on
  // once the load completes.
  MakeManager(2, false);
  EXPECT_FALSE(audio->SoundsEnabled);
  ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
  EXPECT_TRUE(audio->SoundsEnabled);
  EXPECT_TRUE(audio->MusicsEnabled);
  // The fallback of -1 tells a missing key from a stored one, so 1 shows that the switch is in the
  // store.
  EXPECT_EQ(Prefs::GetSharedInt("SoundsEnabled", -1), 1);
}

}  // namespace
