/*
 * Checks the trail component against real renderers, materials and a particle system built by the
 * fixture. The fixture mixes tinted and untinted materials over two renderers, so a wrong pairing
 * between materials and colour lists or settings shows up as a wrong colour. The tests then cover
 * settings, fading with reset, and switching the trail on and off.
 */
#include "presentation/effects/BallCustomizationItemTrail.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "testing/EngineFixture.h"

namespace {

using Settings = BallCustomizationItemModelSO::MaterialSettings;

std::shared_ptr<engine::Material> Tinted(const char* name, engine::Color tint, bool mainTex = true) {
  auto material = engine::Material::Create("Particles/Additive");
  material->SetName(name);
  material->SetColor(BallCustomizationItemTrail::kTintColor, tint);
  // Setting even a null texture gives the material the property, which is what SetCustomMaterial
  // asks about before it assigns one.
  if (mainTex) material->SetTexture("_MainTex", nullptr);
  return material;
}

// Two trail renderers: the first with a tinted and an untinted material, the
// second with one tinted material (no "_MainTex"); one particle system.
class TrailTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    trail = CreateWith<BallCustomizationItemTrail>("Trail");
    first = CreateObject("First", trail->gameObject())->AddComponent<engine::TrailRenderer>();
    auto plain = engine::Material::Create("Unlit");
    plain->SetName("plain");
    first->SetSharedMaterials({Tinted("a", {1, 0, 0, 0.8f}), plain});
    second = CreateObject("Second", trail->gameObject())->AddComponent<engine::TrailRenderer>();
    second->SetSharedMaterials({Tinted("b", {0, 0, 1, 0.4f}, false)});
    sparks = CreateObject("Sparks", trail->gameObject())->AddComponent<engine::ParticleSystem>();
    trail->allTrailRenderer = {first, second};
    trail->allParticleSystem = {sparks};
    // The renderers are assigned only after the component exists, so the colour lists have to be
    // read again here.
    trail->Initialize();
  }
  engine::Color Tint(engine::TrailRenderer* renderer, size_t slot) const {
    // Reads what the renderer holds now, since the component may have put other materials in its
    // slots.
    return renderer->sharedMaterials()[slot]->GetColor(BallCustomizationItemTrail::kTintColor);
  }

  BallCustomizationItemTrail* trail = nullptr;
  engine::TrailRenderer *first = nullptr, *second = nullptr;
  engine::ParticleSystem* sparks = nullptr;
};

TEST_F(TrailTest, OnlyTintedMaterialsCountRendererByRenderer) {
  // Three materials give two entries: "plain" is skipped and leaves no gap between the colours of
  // "a" and "b".
  EXPECT_EQ(trail->defaultColors, (std::vector<engine::Color>{{1, 0, 0, 0.8f}, {0, 0, 1, 0.4f}}));
  EXPECT_EQ(trail->currentColors, trail->defaultColors);
}

// Settings pair with the materials in order across renderers; each part only
// applies where the material has the property; the defaults are read again.
TEST_F(TrailTest, SettingsPairWithTheMaterialsInOrderAndApplyWhereThePropertyExists) {
  auto custom = Tinted("custom", {0, 1, 0, 1});
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  Settings keepColour{false, nullptr, {0.5f, 0.5f, 0.5f, 1}, texture};
  Settings onPlain{true, nullptr, {1, 1, 1, 1}, texture};
  Settings replace{true, custom, {0.2f, 0.3f, 0.4f, 1}, texture};
  // There are three materials in all, so this fourth setting has no partner and must be ignored.
  Settings beyond{true, nullptr, {1, 1, 0, 1}, nullptr};
  // The first two settings go to "a" and "plain" on the first renderer, the third to "b" on the
  // second. That one swaps in a copy of the custom material and then colours the copy.
  trail->SetCustomMaterial({keepColour, onPlain, replace, beyond});

  EXPECT_EQ(Tint(first, 0), (engine::Color{1, 0, 0, 0.8f})) << "no custom colour asked";
  EXPECT_EQ(first->sharedMaterials()[0]->GetTexture("_MainTex"), texture);
  EXPECT_FALSE(first->sharedMaterials()[1]->HasProperty(BallCustomizationItemTrail::kTintColor)) << "untinted stays so";
  EXPECT_FALSE(first->sharedMaterials()[1]->HasProperty("_MainTex"));
  EXPECT_NE(second->sharedMaterials()[0], custom) << "a copy of the custom material";
  EXPECT_EQ(Tint(second, 0), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(second->sharedMaterials()[0]->GetTexture("_MainTex"), texture) << "the copy has a main texture";
  // The source material keeps its green, which shows that the new tint went to the copy alone.
  EXPECT_EQ(custom->GetColor(BallCustomizationItemTrail::kTintColor), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(trail->defaultColors, (std::vector<engine::Color>{{1, 0, 0, 0.8f}, {0.2f, 0.3f, 0.4f, 1}}));

  trail->SetCustomMaterial({});
  EXPECT_EQ(Tint(second, 0), (engine::Color{0.2f, 0.3f, 0.4f, 1})) << "an empty list changes nothing";
}

TEST_F(TrailTest, FadingLowersEachAlphaAndTheDefaultsComeBack) {
  trail->FadeOut(0.5f);
  // Each call halves what is left: 0.8 to 0.4 to 0.2 on the first renderer, 0.4 to 0.2 to 0.1 on
  // the second.
  trail->FadeOut(0.5f);
  EXPECT_FLOAT_EQ(Tint(first, 0).a, 0.2f);
  EXPECT_FLOAT_EQ(Tint(second, 0).a, 0.1f);
  EXPECT_EQ(Tint(second, 0).b, 1.0f);
  // Writes the materials but not the colour lists, so the reset below still has the original
  // defaults to restore.
  trail->SetTrailCustomColor({0, 1, 0, 1});
  EXPECT_EQ(Tint(first, 0), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(Tint(second, 0), (engine::Color{0, 1, 0, 1}));
  trail->ResetDefaulColor();
  EXPECT_EQ(Tint(first, 0), (engine::Color{1, 0, 0, 0.8f}));
  EXPECT_EQ(Tint(second, 0), (engine::Color{0, 0, 1, 0.4f}));
  // The reset must also undo the fade in currentColors, or the next FadeOut would start from the
  // lowered alphas.
  EXPECT_EQ(trail->currentColors, trail->defaultColors);
}

TEST_F(TrailTest, EnablingEmitsForHalfASecondAndDisablingClearsEverything) {
  trail->EnableTrail();
  for (auto* renderer : {first, second}) {
    EXPECT_EQ(renderer->time(), 0.5f);
    EXPECT_TRUE(renderer->emitting());
  }
  EXPECT_TRUE(sparks->isPlaying());
  // The trail has to move over several frames to lay down points; otherwise the zero count after
  // disabling would prove nothing.
  for (int i = 0; i < 5; ++i) {
    trail->transform()->SetPosition({0, 0, static_cast<float>(i)});
    Step();
  }
  // Puts live particles in the system for the same reason, whatever its own emission has produced
  // by now.
  sparks->Emit(3);
  ASSERT_GT(first->positionCount(), 0);
  trail->DisableTrail();
  for (auto* renderer : {first, second}) {
    EXPECT_EQ(renderer->time(), 0.0f);
    EXPECT_FALSE(renderer->emitting());
    EXPECT_EQ(renderer->positionCount(), 0);
  }
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_EQ(sparks->particleCount(), 0);
}

}  // namespace
