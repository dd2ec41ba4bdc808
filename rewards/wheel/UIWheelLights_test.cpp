/*
 * Checks the timing and order of the wheel's bulb effects and of the glow patterns. Both fixtures
 * disable their component and fill it with inactive objects, so changes come from the explicit
 * Tick and Next calls with times chosen by the test. Lit turns the objects' active flags into a
 * string of ones and zeros, which lets a whole pattern be compared at once.
 */
#include "rewards/wheel/UIWheelLights.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "rewards/wheel/SpinWheelGlowController.h"
#include "testing/EngineFixture.h"

namespace wheel_lights_test {

std::vector<engine::Ref<engine::GameObject>> MakeObjects(const char* prefix, int32_t n) {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create(std::string(prefix) + std::to_string(i));
    go->SetActive(false);
    out.emplace_back(go);
  }
  return out;
}

std::string Lit(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::string s;
  // The character position is the object's index, so "10001000" means objects 0 and 4 are active.
  for (const auto& go : objects) s += go->activeSelf() ? '1' : '0';
  return s;
}

class UIWheelLightsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    lights = engine::GameObject::Create("Lights")->AddComponent<UIWheelLights>();
    lights->SetEnabled(false);
    lights->lights = MakeObjects("bulb_", 9);
  }
  UIWheelLights* lights = nullptr;
};

TEST_F(UIWheelLightsTest, TheChaseLightsOneBulbPerStepAndWrapsToTheFirst) {
  lights->StartCircularEffect(0.08f);
  std::vector<int32_t> order;
  // Ticks 0.09 s apart are just longer than the 0.08 s step, so each one lights the next bulb. The
  // first fires at time 0 because a fresh chase is due at once, and the tenth wraps from bulb 8 to
  // bulb 0.
  for (float now = 0; now < 0.09f * 10; now += 0.09f) {
    lights->Tick(now);
    order.push_back(lights->CurrentLightId());
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST_F(UIWheelLightsTest, TheAlternatingBlinkLightsTheCentreGroupThreeTenthsOfAStepAfterTheOthersAndTheOthersAStepLater) {
  const float step = 1.0f;
  constexpr float kAt = 10.0f;
  lights->StartBlinkAlternateEffect(step, kAt);  // starts as if 0.7 of a step had passed
  struct Case {
    float now;
    const char* lit;  // bulbs relit on this tick
  } cases[] = {
      {0.2f, "000000000"},  // not yet 0.3 of a step
      {0.31f, "111110001"},  // the others
      {0.5f, "000000000"},
      {0.62f, "000001110"},  // the centre group 0.3 of a step after the others
      {1.5f, "000000000"},
      {1.63f, "111110001"},  // the others a full step after the centre group
  };
  for (const Case& c : cases) {
    // Clearing first means the string shows only what this tick relit, not bulbs left on from an
    // earlier case.
    lights->TurnOffAll();
    lights->Tick(kAt + c.now);
    EXPECT_EQ(Lit(lights->lights), c.lit) << "at " << c.now;
  }
}

class SpinWheelGlowControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    glow = engine::GameObject::Create("Glow")->AddComponent<SpinWheelGlowController>();
    glow->SetEnabled(false);
    glow->Objects = MakeObjects("glow_", 8);
    // A fixed seed makes the randomly chosen patterns the same on each run.
    engine::Random::InitState(3);
  }
  SpinWheelGlowController* glow = nullptr;
};

TEST_F(SpinWheelGlowControllerTest, AForcedPatternRunsForItsSecondsAcrossPatternChanges) {
  glow->Next(0);
  // Forced 2 s after the previous pattern started, for 7 s: the change at once takes nothing off.
  glow->PerformPatternForSeconds(SpinWheelGlowController::ActivateTypes::AllToghether, 7.0f, 0.065f);
  EXPECT_EQ(glow->CurrentType(), SpinWheelGlowController::ActivateTypes::AllToghether);
  glow->Next(2.0f);
  EXPECT_FLOAT_EQ(glow->ForcedSecondsLeft(), 5.0f) << "7 minus the 2 s since that pattern started";
  EXPECT_EQ(glow->CurrentType(), SpinWheelGlowController::ActivateTypes::AllToghether);
  // Each change takes off the time since the one before: 5 - (6 - 2) = 1, and the next leaves 1 -
  // 1.5 = -0.5.
  glow->Next(6.0f);
  EXPECT_FLOAT_EQ(glow->ForcedSecondsLeft(), 1.0f);
  glow->Next(7.5f);
  EXPECT_LE(glow->ForcedSecondsLeft(), 0.0f) << "random patterns resume after this one";
}

TEST_F(SpinWheelGlowControllerTest, AllTogetherWithFiveStepsTogglesFourTimesThenMovesOn) {
  glow->PerformPatternForSeconds(SpinWheelGlowController::ActivateTypes::AllToghether, 100.0f, 0.1f);
  glow->SetSteps(5);
  std::vector<std::string> seen;
  float now = 0;
  for (int32_t i = 0; i < 5; ++i) {
    // Slightly more than the 0.1 s step, so that every tick is due.
    now += 0.11f;
    glow->Tick(now);
    seen.push_back(Lit(glow->Objects));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"11111111", "00000000", "11111111", "00000000", "00000000"}));
  EXPECT_GE(glow->StepsLeft(), 5) << "the fifth step started the next pattern";
}

TEST_F(SpinWheelGlowControllerTest, PairPatternsLightBothColumnsTogether) {
  using T = SpinWheelGlowController::ActivateTypes;
  struct Case {
    T type;
    std::vector<std::string> steps;
  } cases[] = {
      {T::TopToBottomPairs, {"10001000", "01000100", "00100010", "00010001"}},
      {T::BottomToTopPairs, {"00010001", "00100010", "01000100", "10001000"}},
      {T::TopToBottomPairsRemain, {"10001000", "11001100", "11101110", "11111111"}},
  };
  // The clock runs on through all the cases, so a new pattern does not see time jump back.
  float now = 0;
  for (const Case& c : cases) {
    glow->PerformPatternForSeconds(c.type, 100.0f, 0.1f);
    // The eight objects act as two columns of four, with object i beside object i + 4. The Remain
    // pattern keeps earlier pairs lit, while the others move a single pair.
    for (const std::string& expected : c.steps) {
      now += 0.11f;
      glow->Tick(now);
      EXPECT_EQ(Lit(glow->Objects), expected) << static_cast<int32_t>(c.type);
    }
  }
}

}  // namespace wheel_lights_test
