/*
 * Runs the tool on a small scene with three systems in the new group and two in the old, so the
 * same budget gives a different share in each. The fixture wires up the tool and steps one frame,
 * after which each test drives it directly or by message. The results are read back from the
 * label, the active flags and the systems' emission rates.
 */
#include "presentation/quality/ParticlesPerformance.h"

#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "engine/Messages.h"
#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace {

class ParticlesPerformanceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* root = CreateObject("Tool");
    // The tool stays inactive until its references are set, so that Start, which runs by the Step
    // at the end, finds the groups, the label and the input field.
    root->SetActive(false);
    tool = root->AddComponent<ParticlesPerformance>();
    tool->uiParticles = Group("New", 3, newSystems);
    tool->oldParticles = Group("Old", 2, oldSystems);
    tool->activeParticleText = CreateObject("Label", root)->AddComponent<engine::ui::Text>();
    tool->inputField = CreateObject("Input", root)->AddComponent<engine::ui::InputField>();
    root->SetActive(true);
    Step();
  }
  engine::GameObject* Group(const char* name, int32_t children, std::vector<engine::ParticleSystem*>& out) {
    engine::GameObject* group = CreateObject(name);
    for (int32_t i = 0; i < children; ++i) {
      auto* system = CreateObject("Effect", group)->AddComponent<engine::ParticleSystem>();
      // With play on awake off and the system stopped, a playing system later on shows that the
      // tool itself called Play.
      system->SetPlayOnAwake(false);
      system->Stop();
      out.push_back(system);
    }
    return group;
  }
  static std::vector<float> Rates(const std::vector<engine::ParticleSystem*>& systems) {
    std::vector<float> rates;
    for (auto* s : systems) rates.push_back(s->emissionRate());
    return rates;
  }
  static bool AllPlaying(const std::vector<engine::ParticleSystem*>& systems) {
    for (auto* s : systems) {
      if (!s->isPlaying()) return false;
    }
    return true;
  }

  ParticlesPerformance* tool = nullptr;
  std::vector<engine::ParticleSystem*> newSystems;
  std::vector<engine::ParticleSystem*> oldSystems;
};

TEST_F(ParticlesPerformanceTest, StartsShowingTheNewGroupWithTheBudgetInTheField) {
  EXPECT_EQ(tool->inputField->text(), "2000");
  EXPECT_TRUE(tool->uiParticles->activeSelf());
  EXPECT_FALSE(tool->oldParticles->activeSelf());
  EXPECT_TRUE(AllPlaying(newSystems));
  EXPECT_EQ(tool->activeParticleText->text(), "Active Particles:\n<color=green>New</color>");
}

// The cases run against the new group of three, so 900 gives 300 each and 1000 gives 333. The
// lowest 32-bit value checks that taking the magnitude does not overflow before the cap. The order
// matters: the last case leaves the total at 15000, which the rejected texts below must not
// change.
TEST_F(ParticlesPerformanceTest, TypedNumbersAreCappedAndSplitAmongTheChildren) {
  struct Case {
    const char* input;
    int32_t total;
    float perChild;
  };
  const Case cases[] = {
      {"900", 900, 300.0f},
      {"1000", 1000, 333.0f},  // whole-number share
      {"-600", 600, 200.0f},
      {"99999", 15000, 5000.0f},
      {"-2147483648", 15000, 5000.0f},
  };
  for (const Case& c : cases) {
    tool->ChangeParticlesNumber(c.input);
    EXPECT_EQ(tool->totalParticles, c.total) << c.input;
    EXPECT_EQ(Rates(newSystems), std::vector<float>(3, c.perChild)) << c.input;
  }
  // Text that is not a whole number leaves everything as it was.
  for (const char* input : {"", "abc", "12.5", "7 7"}) {
    tool->ChangeParticlesNumber(input);
    EXPECT_EQ(tool->totalParticles, 15000) << input;
  }
  // The old group was hidden throughout, and the budget goes to the active group alone, so its
  // systems still have the rate they started with.
  EXPECT_EQ(Rates(oldSystems), std::vector<float>(2, 10.0f));
}

// 901 divides unevenly both ways: 450 each for the two old systems and 300 each for the three new
// ones. Switching back also shows that the stored total is still 901 and not a sum of the rounded
// shares.
TEST_F(ParticlesPerformanceTest, TheSwitchShowsTheOtherGroupWithTheSameBudget) {
  // As the scene's input field and button call them.
  tool->gameObject()->SendMessage("ChangeParticlesNumber", std::string("901"));
  tool->gameObject()->SendMessage("SwitchActiveParticle");
  EXPECT_FALSE(tool->uiParticles->activeSelf());
  EXPECT_TRUE(tool->oldParticles->activeSelf());
  EXPECT_TRUE(AllPlaying(oldSystems));
  EXPECT_EQ(Rates(oldSystems), std::vector<float>(2, 450.0f));
  EXPECT_EQ(tool->activeParticleText->text(), "Active Particles:\n<color=green>Old</color>");
  tool->SwitchActiveParticle();
  EXPECT_TRUE(tool->uiParticles->activeSelf());
  EXPECT_EQ(Rates(newSystems), std::vector<float>(3, 300.0f));
}

// With no children the share would be a division by zero, so the tool must return before it. The
// total is still stored and the empty group is still shown.
TEST_F(ParticlesPerformanceTest, AnEmptyGroupTakesTheNumberWithoutSharingIt) {
  tool->oldParticles = CreateObject("Empty");
  tool->SwitchActiveParticle();
  tool->ChangeParticlesNumber("500");
  EXPECT_EQ(tool->totalParticles, 500);
  EXPECT_TRUE(tool->oldParticles->activeSelf());
}

}  // namespace
