/*
 * Checks clip creation, playback timing, one-shots, both kinds of pause and the clamped settings.
 * Tests build a source through the fixture, step frames of a fixed length and compare the position
 * with the time passed. What was started or is sounding is read from AudioListener, and refused
 * calls are checked through the captured log.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

// A power of two, exact in floating point, so four steps make exactly 0.5 s and clips end on the
// expected frame.
constexpr double kStep = 0.125;

class AudioSourceTest : public EngineFixture {
 protected:
  AudioSource* Source(const std::string& name, float clipSeconds, bool playOnAwake = false) {
    auto* go = CreateObject(name);
    // Inactive during setup: playOnAwake is true by default and OnEnable reads it together with
    // the clip, so both must be set before the object is activated.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(playOnAwake);
    s->SetClip(AudioClip::WithLength(name + "-clip", clipSeconds));
    go->SetActive(true);
    return s;
  }
};

TEST_F(AudioSourceTest, ClipLengthFromSamples) {
  auto clip = AudioClip::Create("whistle", 22050, 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "whistle");
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  // A rate of zero is refused, and the error names the clip.
  EXPECT_EQ(AudioClip::Create("bad", 100, 1, 0), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "bad"));
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndEndsAfterTheClip) {
  auto* s = Source("crowd", 0.5f, true);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(AudioListener::played().size(), 1u);
  EXPECT_EQ(AudioListener::played()[0].clip, "crowd-clip");
  // Three steps reach 0.375 of 0.5 s; the fourth reaches the end, which stops the clip and puts
  // its position back to 0.
  StepFrames(3, kStep);
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  EXPECT_EQ(AudioListener::NowPlaying(), std::vector<std::string>{"crowd-clip"});
  Step(kStep);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(AudioListener::NowPlaying().empty());
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchScalesTheRate) {
  auto* s = Source("music", 1.0f);
  s->SetLoop(true);
  s->SetPitch(2.0f);
  s->Play();
  StepFrames(5, kStep);  // 1.25 s of clip at double speed
  EXPECT_TRUE(s->isPlaying());
  // 1.25 s wraps around the 1 s clip to 0.25.
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  // Playback ignores the game's time scale.
  Time::SetTimeScale(0.0f);
  Step(kStep);
  // One more step at double speed adds 0.25, even with the game's time stopped.
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClip) {
  auto* s = Source("ball", 1.0f);
  s->SetVolume(0.5f);
  auto kick = AudioClip::WithLength("kick", 0.25f);
  s->PlayOneShot(kick, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 1);
  // Source volume 0.5 times one-shot scale 0.5.
  EXPECT_FLOAT_EQ(AudioListener::played().back().volume, 0.25f);
  EXPECT_TRUE(AudioListener::played().back().oneShot);
  // Play leaves the running one-shot alone, so two kicks are listed after the main clip.
  s->Play();
  s->PlayOneShot(kick);
  EXPECT_EQ(AudioListener::NowPlaying(), (std::vector<std::string>{"ball-clip", "kick", "kick"}));
  // 0.25 s ends both kicks, while the main clip has 0.75 s to go.
  StepFrames(2, kStep);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "null clip"));
}

// A quiet source leaves the frame's Update pass; whatever starts it again
// must bring it back, or it would never advance.
TEST_F(AudioSourceTest, AQuietSourceAdvancesAgainOnceStarted) {
  auto* s = Source("post", 0.25f);
  // Nothing plays in these frames, so Update marks the source idle; the one-shot has to wake it.
  StepFrames(3, kStep);
  s->PlayOneShot(AudioClip::WithLength("thud", 0.25f));
  StepFrames(2, kStep);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_FALSE(s->isPlaying());
  // Lets it go idle a second time, so that Play is tested as a waker too.
  StepFrames(2, kStep);
  s->Play();
  Step(kStep);
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  Step(kStep);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseAndSourcePause) {
  auto* s = Source("ambience", 2.0f);
  auto* keep = Source("menu", 2.0f);
  keep->SetIgnoreListenerPause(true);
  s->Play();
  keep->Play();
  AudioListener::SetPause(true);
  StepFrames(2, kStep);
  // Only the source that ignores the listener pause has moved on.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_FLOAT_EQ(keep->time(), 0.25f);
  EXPECT_EQ(AudioListener::NowPlaying(), std::vector<std::string>{"menu-clip"});
  AudioListener::SetPause(false);

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Step(kStep);
  // The source's own pause holds the position, and the step after UnPause continues from it.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->UnPause();
  Step(kStep);
  EXPECT_FLOAT_EQ(s->time(), 0.125f);

  AudioListener::SetVolume(0.0f);
  // Silence is not a stop: the clip keeps playing at volume 0.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->isAudible());
  Restart();
  // The restart has run the listener's reset, so the volume is back to 1 and the log is empty.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(AudioListener::played().empty());
}

TEST_F(AudioSourceTest, SettingsClampAndBadPlaysAreHarmless) {
  auto* s = Source("sfx", 1.0f);
  s->SetVolume(2.0f);
  s->SetSpatialBlend(-1.0f);
  s->SetPanStereo(5.0f);
  // Set before the maximum, which is then raised from 1 to 3.
  s->SetMinDistance(3.0f);
  s->SetMaxDistance(1.0f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  EXPECT_FLOAT_EQ(s->spatialBlend(), 0.0f);
  EXPECT_FLOAT_EQ(s->panStereo(), 1.0f);
  EXPECT_FLOAT_EQ(s->maxDistance(), 3.0f);
  // Clamped to the 1 s length of the clip.
  s->SetTime(5.0f);
  EXPECT_FLOAT_EQ(s->time(), 1.0f);

  // Removing the clip makes the following Play warn and start nothing.
  s->SetClip(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "without a clip"));

  // Disabling the object stops the sound.
  s->SetClip(AudioClip::WithLength("again", 1.0f));
  s->Play();
  // Deactivation reaches OnDisable, which calls Stop.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
