/*
 * Checks the pulse through the x scale of its object while engine time is stepped. One test
 * measures the time between rounds, one covers a zero offset and a restart with new values, and
 * one switches the component off in mid-beat. Make supplies the common pulse of two beats, which
 * the later tests then stop, change or disable.
 */
#include "presentation/effects/UIPulseEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

class UIPulseEffectTest : public EngineFixture {
 protected:
  // The object is inactive while the fields are filled, so that Awake finds autoStart and the
  // offset already set when it is activated.
  UIPulseEffect* Make(bool autoStart) {
    engine::GameObject* go = CreateObject("Pulse");
    go->SetActive(false);
    auto* pulse = go->AddComponent<UIPulseEffect>();
    pulse->autoStart = autoStart;
    pulse->SetValues({0.2f, 0.2f, 0}, 2, 0.5f, 0.25f, 1.0f, UIPulseEffect::PulseEffectEasingTypes::Linear);
    pulse->timeToWaitBetweenBeats = 0.1f;
    go->SetActive(true);
    return pulse;
  }
};

// A round takes 2 * (0.5 + 0.25 + 0.1) + 1.0 = 2.7 s, as the short pause follows both beats.
TEST_F(UIPulseEffectTest, ATwoBeatPulseRepeatsEvery2Point7Seconds) {
  UIPulseEffect* pulse = Make(true);
  ASSERT_TRUE(pulse->animating());
  // Times at which a round's first beat starts growing from rest.
  std::vector<float> roundStarts;
  float restSince = engine::Time::time();
  bool wasAtRest = true;
  for (int32_t frame = 0; frame < 60 * 7; ++frame) {
    Step();
    const bool atRest = pulse->transform()->localScale().x <= 1.0f + 1e-6f;
    if (atRest && !wasAtRest) restSince = engine::Time::time();
    // Between the beats of a round the scale rests about 0.1 s, between rounds about 1.1 s, so a
    // rest of more than 0.5 s marks a new round. The first growth is taken without that test.
    if (!atRest && wasAtRest && (roundStarts.empty() || engine::Time::time() - restSince > 0.5f)) {
      roundStarts.push_back(engine::Time::time());
    }
    wasAtRest = atRest;
  }
  ASSERT_GE(roundStarts.size(), 2u);
  // The tolerance absorbs the whole frames by which each half beat and pause can run over.
  EXPECT_NEAR(roundStarts[1] - roundStarts[0], 2.7f, 0.1f);
}

TEST_F(UIPulseEffectTest, AZeroOffsetNeverPulsesAndARestartTakesNewValues) {
  engine::GameObject* go = CreateObject("Still");
  go->SetActive(false);
  auto* still = go->AddComponent<UIPulseEffect>();
  still->autoStart = true;
  go->SetActive(true);
  // The offset was never set and is zero, so neither autoStart nor an explicit start launches the
  // pulse.
  EXPECT_FALSE(still->animating());
  still->StartAnimation();
  EXPECT_FALSE(still->animating());

  UIPulseEffect* pulse = Make(true);
  StepSeconds(0.25);
  // Half-way through a linear growth of 0.5 s the scale should be near 1.1.
  EXPECT_GT(pulse->transform()->localScale().x, 1.05f);
  pulse->StopAnimation();
  EXPECT_EQ(pulse->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  pulse->SetValues({1.0f, 1.0f, 0}, 1, 0.5f, 0.5f, 0.0f, UIPulseEffect::PulseEffectEasingTypes::Quad);
  pulse->StartAnimation();
  ASSERT_TRUE(pulse->animating());
  StepSeconds(0.5);
  // The growth of 0.5 s has just run its length, so the scale is about at its new peak of 1 + 1.
  EXPECT_NEAR(pulse->transform()->localScale().x, 2.0f, 0.05f);
}

TEST_F(UIPulseEffectTest, SwitchingTheComponentOffStopsThePulse) {
  UIPulseEffect* pulse = Make(true);
  StepSeconds(0.25);
  pulse->SetEnabled(false);
  // Disabling stops the routine without resetting the scale, so the value held here is one from
  // mid-beat.
  const engine::Vector3 held = pulse->transform()->localScale();
  StepSeconds(0.3);
  EXPECT_FALSE(pulse->animating());
  EXPECT_EQ(pulse->transform()->localScale(), held) << "the pulse went on with its component off";

  // Back on, a start runs one pulse again: it grows from rest at the set pace.
  pulse->SetEnabled(true);
  // Nothing is running by now; this call is for its other effect, bringing the held scale back to
  // rest before the new start.
  pulse->StopAnimation();
  pulse->StartAnimation();
  ASSERT_TRUE(pulse->animating());
  StepSeconds(0.5);
  // After 0.5 s a pulse from rest is about at its peak of 1 + 0.2.
  EXPECT_NEAR(pulse->transform()->localScale().x, 1.2f, 0.02f);
}

}  // namespace
