/*
 * Checks the recolouring at each level: a whole particle system, a MinMaxGradient in several
 * modes, a bare gradient and the colour comparison beneath them. The shared key and wanted colours
 * differ in alpha, which shows whether a match ignores the old alpha and takes the new one.
 */
#include "presentation/effects/ParticleSystemColorizer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/ParticleSystem.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Color;
using engine::MinMaxGradient;
using engine::MinMaxGradientMode;
using C = ParticleSystemColorizer;

const Color kKey(0, 1, 0, 1);
const Color kWanted(0.9f, 0.2f, 0.1f, 0.5f);

// The key colour sits at both ends with white between, so a replacement that stops at the first
// match, or spills onto other keys, is caught. The alpha keys run from 1 to 0.3.
engine::Gradient KeyWhiteKey() {
  engine::Gradient g;
  g.SetKeys({{kKey, 0.0f}, {Color::white(), 0.5f}, {kKey, 1.0f}}, {{1.0f, 0.0f}, {0.3f, 1.0f}});
  return g;
}

class ParticleSystemColorizerTest : public EngineFixture {
 protected:
  engine::ParticleSystem* MakeSystem() {
    return CreateObject("Keyed")->AddComponent<engine::ParticleSystem>();
  }
};

TEST_F(ParticleSystemColorizerTest, AKeyStartColourOfAnotherAlphaTakesTheDesiredColourWhole) {
  engine::ParticleSystem* ps = MakeSystem();
  // Alpha 0.25 against the key's 1 must still match, and the result carries the wanted alpha of
  // 0.5, not 0.25.
  ps->SetStartColor(Color(0, 1, 0, 0.25f));
  C::ReplaceChromakey(ps, kKey, kWanted);
  EXPECT_EQ(ps->startColor(), kWanted);
  // Another colour stays.
  ps->SetStartColor(Color(0, 0.99f, 0, 1));
  C::ReplaceChromakey(ps, kKey, kWanted);
  EXPECT_EQ(ps->startColor(), Color(0, 0.99f, 0, 1));
  // A null system is turned away before any access; the check is that the call returns.
  C::ReplaceChromakey(nullptr, kKey, kWanted);
}

TEST_F(ParticleSystemColorizerTest, GradientKeysOfTheKeyColourAreReplacedAtTheirTimes) {
  engine::Gradient g = KeyWhiteKey();
  C::ReplaceChromakey(g, kKey, kWanted);
  ASSERT_EQ(g.colorKeys.size(), 3u);
  EXPECT_EQ(g.colorKeys[0].color, kWanted);
  EXPECT_FLOAT_EQ(g.colorKeys[0].time, 0.0f);
  EXPECT_EQ(g.colorKeys[1].color, Color::white());
  EXPECT_EQ(g.colorKeys[2].color, kWanted);
  EXPECT_FLOAT_EQ(g.colorKeys[2].time, 1.0f);
  // Alpha keys untouched.
  ASSERT_EQ(g.alphaKeys.size(), 2u);
  EXPECT_FLOAT_EQ(g.alphaKeys[1].alpha, 0.3f);
}

TEST_F(ParticleSystemColorizerTest, EveryModeOfAValueIsRecoloured) {
  MinMaxGradient two;
  two.mode = MinMaxGradientMode::TwoColors;
  two.colorMin = kKey;
  two.colorMax = Color::red();
  // Each end is compared by itself: the green minimum changes while the red maximum stays.
  two = C::ReplaceChromakey(two, kKey, kWanted);
  EXPECT_EQ(two.colorMin, kWanted);
  EXPECT_EQ(two.colorMax, Color::red());

  MinMaxGradient gradients;
  gradients.mode = MinMaxGradientMode::TwoGradients;
  gradients.gradientMin = KeyWhiteKey();
  gradients.gradientMax = KeyWhiteKey();
  gradients = C::ReplaceChromakey(gradients, kKey, kWanted);
  // Looking at the last key of one gradient and the first of the other shows that both gradients
  // are walked.
  EXPECT_EQ(gradients.gradientMin.colorKeys[2].color, kWanted);
  EXPECT_EQ(gradients.gradientMax.colorKeys[0].color, kWanted);

  // A single-colour value ignores its gradients.
  MinMaxGradient single(Color::blue());
  single.gradient = KeyWhiteKey();
  single = C::ReplaceChromakey(single, kKey, kWanted);
  EXPECT_EQ(single.color, Color::blue());
  EXPECT_EQ(single.gradient.colorKeys[0].color, kKey);
}

TEST_F(ParticleSystemColorizerTest, TheColourOverLifetimeChangesOnlyWhileItsModuleIsOn) {
  engine::ParticleSystem* ps = MakeSystem();
  MinMaxGradient over;
  over.mode = MinMaxGradientMode::Gradient;
  over.gradient = KeyWhiteKey();
  // The module is still off here, so the first call recolours the start gradient and leaves this
  // one alone.
  ps->SetColorOverLifetime(over);
  MinMaxGradient start;
  start.mode = MinMaxGradientMode::Gradient;
  start.gradient = KeyWhiteKey();
  ps->SetStartColor(start);
  C::ReplaceChromakey(ps, kKey, kWanted);
  EXPECT_EQ(ps->startColorValue().gradient.colorKeys[2].color, kWanted);
  EXPECT_EQ(ps->colorOverLifetime().gradient.colorKeys[0].color, kKey);
  ps->SetModuleEnabled(engine::ParticleSystemModule::ColorOverLifetime, true);
  // The same call now reaches the lifetime colours; the start colours no longer hold the key
  // colour, so they are not changed again.
  C::ReplaceChromakey(ps, kKey, kWanted);
  EXPECT_EQ(ps->colorOverLifetime().gradient.colorKeys[0].color, kWanted);
}

// A plain TEST, as the comparisons are static and need no engine.
TEST(ParticleSystemColorizerNumbers, OnlyEqualValuesAreNearlyEqual) {
  struct Case {
    float a, b;
    bool equal;
  };
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The value just above 1 differs by a ratio of about 6e-8 and is still unequal. The smallest
  // positive float against 0 is settled by the zero check, before any division.
  for (const Case& c : {Case{1.0f, 1.0f, true}, Case{0.0f, 0.0f, true}, Case{0.0f, -0.0f, true},
                        Case{1.0f, 1.0000001f, false}, Case{0.0f, tiny, false}, Case{0.5f, 0.25f, false}}) {
    EXPECT_EQ(C::NearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
  }
  EXPECT_TRUE(C::NearlyEqual(Color(0, 1, 0, 0.2f), kKey, false));
  EXPECT_FALSE(C::NearlyEqual(Color(0, 1, 0, 0.2f), kKey, true));
}

}  // namespace
