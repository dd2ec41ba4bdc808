/*
 * Runs emotes through AnimationsSyncher on stepped time and checks when their sound object
 * appears, plays and goes. The fixture pairs an instantiate event at 0 s with a play event at 0.1
 * s, so each test reasons from the clip length and the animation's end. The last test covers a
 * scene handing its clips to the audio manager.
 */
#include "presentation/audio/AudioInstantiateEvent.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioPlayEvent.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/audio/SceneAudioClips.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/AnimationsSyncher.h"

namespace {

class EmoteSoundTest : public EngineFixture {
 protected:
  // One emote of `length` seconds whose clip starts at 0.1 s, created 0.1 s before.
  std::shared_ptr<AudioInstantiateEvent> Emote(float length, bool preview, float clipSeconds,
                                              engine::Transform* anchor = nullptr) {
    auto instantiate = std::make_shared<AudioInstantiateEvent>(
        0.0f, engine::AudioClip::WithLength("emote_laugh", clipSeconds), anchor, engine::Vector3(0, 1, 0), preview);
    // The play event is given the instantiate event, whose source stays silent until 0.1 s.
    auto play = std::make_shared<AudioPlayEvent>(0.1f, instantiate);
    AnimationsSyncher::Instance()->Synch(
        {AnimationsSyncher::CompositeAnimation(nullptr, "Laugh", length, 0.0f, {instantiate, play})});
    return instantiate;
  }
};

TEST_F(EmoteSoundTest, APreviewStillSoundingFadesOverAQuarterSecondBeforeItGoes) {
  engine::Transform* anchor = CreateObject("Listener")->transform();
  anchor->SetPosition(engine::Vector3(2, 0, 0));
  auto emote = Emote(0.5f, true, 3.0f, anchor);
  ASSERT_TRUE(emote->instance);
  EXPECT_EQ(emote->instance->name(), "EmoteAudioSource_emote_laugh");
  // Anchor (2, 0, 0) plus the fixture's offset (0, 1, 0).
  EXPECT_EQ(emote->instance->transform()->position(), engine::Vector3(2, 1, 0));
  EXPECT_FLOAT_EQ(emote->audioSource->spatialBlend(), 1.0f);
  EXPECT_FALSE(emote->audioSource->isPlaying());
  StepSeconds(0.15);
  EXPECT_TRUE(emote->audioSource->isPlaying());

  // Now at 0.55 s. The 3 s clip would sound until 3.1 s, so what removes the object by 0.85 s is
  // the fade.
  StepSeconds(0.4);  // the animation ended
  ASSERT_TRUE(emote->instance);
  EXPECT_LT(emote->audioSource->volume(), 1.0f);
  StepSeconds(0.2);
  EXPECT_TRUE(emote->instance);
  StepSeconds(0.1);
  EXPECT_FALSE(emote->instance);
}

TEST_F(EmoteSoundTest, AnEmoteSoundPlaysToItsEndThenGoes) {
  auto emote = Emote(0.5f, false, 1.0f);
  StepSeconds(0.6);
  ASSERT_TRUE(emote->instance);
  EXPECT_FLOAT_EQ(emote->audioSource->volume(), 1.0f);
  // Played from 0.1 s, so about half a second of it is left.
  StepSeconds(0.4);
  EXPECT_TRUE(emote->instance);
  StepSeconds(0.2);
  EXPECT_FALSE(emote->instance);
}

TEST_F(EmoteSoundTest, ASilentPreviewGoesAtOnce) {
  auto emote = Emote(0.5f, true, 0.2f);
  // The clip ended near 0.3 s, so nothing is left to fade and the object is gone 0.02 s after the
  // animation's end.
  StepSeconds(0.52);
  EXPECT_FALSE(emote->instance);
}

TEST_F(EmoteSoundTest, ASceneHandsItsClipsToTheAudioManagerAndLeaves) {
  engine::GameObject* audioObject = CreateObject("Audio");
  audioObject->AddComponent<GameAudioManager>();
  Step();
  engine::GameObject* scene = CreateObject("Stadium");
  // Kept inactive while the list is filled, because activating the object is what hands the clips
  // over.
  scene->SetActive(false);
  auto* clips = scene->AddComponent<SceneAudioClips>();
  clips->SceneClips = {engine::AudioClip::WithLength("stadium_horn", 1.0f)};
  scene->SetActive(true);
  EXPECT_NE(GameAudioManager::Instance()->GetSoundClip("stadium_horn"), nullptr);
  EXPECT_EQ(scene->GetComponent<SceneAudioClips>(), nullptr);
}

}  // namespace
