/*
 * Exercises the stadium component on real instances of the DefaultStadium template. Each test
 * instantiates its own stadium, applies a configuration through Setup and reads the outcome back
 * from active flags, renderer materials and the component's material lists. The last test skips
 * Setup: it swaps in prepared flare materials, calls Initialize directly and follows the loop
 * registrations until the stadium is destroyed.
 */
#include "career/map/stadiums/Career3DStadiumInstance.h"

#include <gtest/gtest.h>

#include "config/records/StadiumConfiguration.h"
#include "config/records/StadiumWeather.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/stage/ShaderLoopTimeManager.h"
#include "testing/EngineFixture.h"

namespace {

class StadiumInstanceTest : public EngineFixture {
 protected:
  // Yields null when the template does not load or when its root object lacks the component.
  Career3DStadiumInstance* Make() {
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("career/map/DefaultStadium"));
    return go != nullptr ? go->GetComponent<Career3DStadiumInstance>() : nullptr;
  }
  // The record stores the weather as a plain int32_t, hence the cast; the other fields keep their
  // defaults.
  static StadiumConfiguration Weather(WeatherType weather) {
    StadiumConfiguration c;
    c.weatherCondition = static_cast<int32_t>(weather);
    return c;
  }
};

TEST_F(StadiumInstanceTest, SidesAndWeatherFollowTheSetupAndAPooledStadiumComesBackDry) {
  Career3DStadiumInstance* stadium = Make();
  ASSERT_NE(stadium, nullptr);
  // No Initialize call comes first, so the initialized() check below shows that Setup does that
  // work itself, even with a null configuration.
  stadium->Setup(nullptr, true);
  EXPECT_TRUE(stadium->leftConfigElementsRoot->activeSelf());
  EXPECT_FALSE(stadium->rightConfigElementsRoot->activeSelf());
  EXPECT_TRUE(stadium->initialized());

  struct Case {
    WeatherType weather;
    bool rain, snow, sakura;
  };
  // One stadium runs through all the rows, so a row also checks that the effect of the row before
  // was switched off: the Snow row expects rain to be inactive right after the Rain row. Fog and
  // Default expect no particles.
  for (const Case& c : std::vector<Case>{{WeatherType::Rain, true, false, false},
                                         {WeatherType::Snow, false, true, false},
                                         {WeatherType::Sakura, false, false, true},
                                         {WeatherType::Fog, false, false, false},
                                         {WeatherType::Default, false, false, false}}) {
    const StadiumConfiguration configuration = Weather(c.weather);
    stadium->Setup(&configuration, false);
    EXPECT_EQ(stadium->rain->gameObject()->activeSelf(), c.rain);
    EXPECT_EQ(stadium->snow->gameObject()->activeSelf(), c.snow);
    EXPECT_EQ(stadium->sakura->gameObject()->activeSelf(), c.sakura);
  }
  const StadiumConfiguration rain = Weather(WeatherType::Rain);
  stadium->Setup(&rain, false);
  // Rain is still on when the object is disabled, so the sunny set-up below starts from a stadium
  // that went away wet.
  stadium->gameObject()->SetActive(false);  // back to its pool
  stadium->gameObject()->SetActive(true);
  const StadiumConfiguration sunny = Weather(WeatherType::Sunny);
  stadium->Setup(&sunny, false);
  EXPECT_FALSE(stadium->rain->gameObject()->activeSelf());
}

TEST_F(StadiumInstanceTest, TexturesAndFlareColoursComeFromTheConfiguration) {
  Career3DStadiumInstance* stadium = Make();
  StadiumConfiguration configuration;
  configuration.FieldTexture = std::make_shared<engine::Texture2D>(4, 4);
  configuration.bigFlagTexture = std::make_shared<engine::Texture2D>(4, 4);
  configuration.particleTint = {1, 0, 0, 1};
  configuration.enableOptionalElements = false;
  stadium->Setup(&configuration, true);
  // The comparison is between shared pointers: the material must hold this very texture object,
  // not one with equal contents.
  EXPECT_EQ(stadium->fieldMain->GetComponent<engine::Renderer>()->material()->GetTexture("_MainTex"),
            configuration.FieldTexture);
  // The flag's renderer sits on the first child of flagLeftMain, whereas the field's renderer is
  // on fieldMain itself.
  EXPECT_EQ(stadium->flagLeftMain->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->material()->GetTexture("_MainTex"),
            configuration.bigFlagTexture);
  ASSERT_FALSE(stadium->flareMaterials().empty());
  // The tint is pure red, so green is the telling channel: an untinted white material would also
  // show red at 1, but not green at 0.
  EXPECT_EQ(stadium->flareMaterials()[0]->GetColor("_Color").g, 0.0f);
  EXPECT_FALSE(stadium->optionalElements[0]->activeSelf());
}

TEST_F(StadiumInstanceTest, AMaskedSurfaceIsTintedByItsGroupOnly) {
  engine::Instantiate(engine::Template::Load("stage/RenderTextureGenerator"));
  Career3DStadiumInstance* stadium = Make();
  StadiumConfiguration configuration;
  // The group named "other" comes first and starts with blue, while "stands" starts with red. A
  // _Tint1 red of 1 therefore tells a lookup by name from one that takes the first entry.
  configuration.tintGroups = std::vector<StadiumConfiguration::RGBMaskTintGroup>{
      {"other", {0, 0, 1, 1}, {}, {}}, {"stands", {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}};
  stadium->Setup(&configuration, false);
  ASSERT_EQ(stadium->blittableMaterials().size(), 1u);
  auto target = std::dynamic_pointer_cast<engine::RenderTexture>(stadium->blittableMaterials()[0]->GetTexture("_MainTex"));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 256);
  // A reference into the component's own vector, so the checks after the second Setup see its
  // current state.
  const auto& group = stadium->blittableGroups[0];
  EXPECT_EQ(group.blitMaterial->GetColor("_Tint1").r, 1.0f);
  EXPECT_EQ(group.blitMaterial->GetTexture("_ChannelMask"), group.mask);
  // A configuration without the surface's group leaves its picture as it was.
  configuration.tintGroups = std::vector<StadiumConfiguration::RGBMaskTintGroup>{{"other", {0, 0, 1, 1}, {}, {}}};
  stadium->Setup(&configuration, false);
  // Had the blue of "other" been applied, red would now be 0.
  EXPECT_EQ(group.blitMaterial->GetColor("_Tint1").r, 1.0f);
}

TEST_F(StadiumInstanceTest, AFlareWithoutNoiseScaleOrSpeedIsNotLooped) {
  // The manager has to exist before Initialize runs, as that call is expected to add the looper to
  // it.
  auto* loops = CreateWith<ShaderLoopTimeManager>("loops");
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("career/map/DefaultStadium"));
  auto* stadium = go->GetComponent<Career3DStadiumInstance>();
  // Puts a new material on the side's first child, so the noise scale and speed that Initialize
  // meets are known values.
  auto flare = [](engine::GameObject* side, float noise, float speed) {
    auto material = engine::Material::Create("Flare");
    material->SetTextureScale("_Noise", {1, noise});
    material->SetFloat("_MoveSpeed", speed);
    side->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->SetMaterial(material);
  };
  // A noise scale of 0 makes this the flare that is warned about and left out; only the right one
  // should be registered.
  flare(stadium->bengalaLeftMain.get(), 0, 2);
  flare(stadium->bengalaRightMain.get(), 2, 4);
  stadium->Initialize();
  ASSERT_EQ(loops->shaderLoopers.size(), 1u);
  // The right flare has noise scale 2 and speed 4, and 1 / (2 * 4) = 0.125.
  EXPECT_FLOAT_EQ(loops->shaderLoopers[0].maxValue, 0.125f);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "without noise scale or speed"));
  // Immediate destruction is needed because the next line already expects the stadium's looper to
  // be gone.
  engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(loops->shaderLoopers.empty());
}

}  // namespace
