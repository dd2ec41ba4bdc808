/*
 * Runs the packaged counter label frame by frame and checks the numbers it shows, its scale, and
 * the particle effect and sound that go with counting up. The fixture supplies a canvas, the label
 * and an audio manager with one short clip, so sounds can be observed as pooled sources that are
 * playing.
 */
#include "ui/widgets/AnimatedTextUpdater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"

namespace {

// The packaged counter: pops of 0.1 s up and 0.1 s down.
class CounterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    canvas_ = engine::ui::testsupport::MakeCanvas(800, 600);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/widgets/CounterLabel"), canvas_.go);
    ASSERT_NE(made, nullptr);
    counter_ = made->GetComponent<AnimatedTextUpdater>();
    engine::GameObject* audioObject = engine::GameObject::Create("Audio");
    // The manager is configured while its object is inactive, so the source count and the clip
    // list are in place before it is activated.
    audioObject->SetActive(false);
    audio_ = audioObject->AddComponent<GameAudioManager>();
    audio_->AUDIO_SOURCES = 8;
    audio_->GenericAudioClips = {engine::AudioClip::WithLength("menu_number_stats", 0.05f)};
    audioObject->SetActive(true);
    Step();
    audio_->EnableSounds();
  }
  // Every start of the increment sound, counted as its sources begin to play.
  int32_t SoundsPlaying() const {
    int32_t n = 0;
    for (const engine::AudioSource* source : audio_->PooledSources()) n += source->isPlaying();
    return n;
  }
  // Every number the counter shows until it rests, in order.
  std::vector<std::string> Count(int32_t frames = 240) {
    // Records a text only when it differs from the last one recorded, so a number held over many
    // frames appears once.
    std::vector<std::string> seen;
    for (int32_t i = 0; i < frames; ++i) {
      Step();
      const std::string& now = counter_->TextBox->text();
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
  }
  engine::ui::testsupport::TestCanvas canvas_;
  AnimatedTextUpdater* counter_ = nullptr;
  GameAudioManager* audio_ = nullptr;
};

TEST_F(CounterTest, CountsUpOnePopAtATimeWithTheEffect) {
  counter_->SetIntegerCounter(2);
  counter_->AnimateIntegerCounter(5, 0.0f);
  ASSERT_NE(counter_->IncrementParticleInstance(), nullptr);
  EXPECT_FALSE(counter_->IncrementParticleInstance()->isPlaying());  // made stopped
  // Just past the 0.1 s of growth: the number has changed and the effect has started, while the
  // text still has its full size of 1.3.
  StepSeconds(0.11);  // the first grow
  EXPECT_EQ(counter_->TextBox->text(), "3");
  EXPECT_TRUE(counter_->IncrementParticleInstance()->isPlaying());
  EXPECT_EQ(SoundsPlaying(), 1);
  EXPECT_FLOAT_EQ(counter_->TextBox->transform()->localScale().x, 1.3f);
  // The list opens with "3" because that number is already on screen when recording starts.
  EXPECT_EQ(Count(), (std::vector<std::string>{"3", "4", "5"}));
  EXPECT_FLOAT_EQ(counter_->TextBox->transform()->localScale().x, 1.0f);  // back to its size
}

TEST_F(CounterTest, CountsDownWithoutTheEffect) {
  counter_->SetIntegerCounter(8);
  // With no template AnimateIntegerCounter makes no instance, which the null check below confirms.
  counter_->IncrementParticleTemplate = nullptr;
  counter_->AnimateIntegerCounter(5, 0.0f);
  std::vector<std::string> seen;
  int32_t sounds = 0;
  for (int32_t i = 0; i < 240; ++i) {
    Step();
    // Sampled every frame, since the 0.05 s clip could start and end unnoticed between wider
    // checks.
    sounds += SoundsPlaying();
    if (seen.empty() || seen.back() != counter_->TextBox->text()) seen.push_back(counter_->TextBox->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"8", "7", "6", "5"}));
  EXPECT_EQ(counter_->IncrementParticleInstance(), nullptr);
  EXPECT_EQ(sounds, 0);  // no effect, no sound
}

TEST_F(CounterTest, ADelayHoldsTheCountAndDisablingDropsTheEffect) {
  counter_->SetIntegerCounter(0);
  counter_->AnimateIntegerCounter(1, 0.5f);
  // At 0.45 s the 0.5 s delay still holds the count. The next 0.3 s reach 0.75 s, past the delay
  // and the 0.1 s of growth, so the unit has been counted.
  StepSeconds(0.45);
  EXPECT_EQ(counter_->TextBox->text(), "0");
  StepSeconds(0.3);
  EXPECT_EQ(counter_->TextBox->text(), "1");
  // A Ref reads as null once its object is destroyed, so after the next step it shows that the
  // effect object is really gone and not merely forgotten by the counter.
  const engine::Ref<engine::GameObject> effect = counter_->IncrementParticleInstance()->gameObject();
  counter_->gameObject()->SetActive(false);
  EXPECT_EQ(counter_->IncrementParticleInstance(), nullptr);
  Step();
  EXPECT_EQ(effect.get(), nullptr);
}

TEST_F(CounterTest, APopOfNoLengthStepsAUnitAFrame) {
  counter_->AnimationDuration = 0.0f;
  counter_->SetIntegerCounter(0);
  counter_->AnimateIntegerCounter(2, 0.0f);
  // The warning comes from the AnimateIntegerCounter call itself, before any frame has run.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no pop duration"));
  // The first frame already changes the number, so "0" is never recorded. Two units need four
  // updates, which six frames cover.
  EXPECT_EQ(Count(6), (std::vector<std::string>{"1", "2"}));
  counter_->SetText("MAX");
  EXPECT_EQ(counter_->TextBox->text(), "MAX");
  // SetText also sets the counter back to 0, whatever number had been reached.
  EXPECT_EQ(counter_->CurrentCounter(), 0);
}

}  // namespace
