/*
 * Exercises three areas of render state through the engine fixture: the environment settings, the
 * quality levels and the lookup of lights by type. The tests change global state, read it back,
 * and in the first two call Restart() to see what a restart restores. Out-of-range input is
 * included to pin down clamping and rejection.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class RenderSettingsTest : public EngineFixture {};

TEST_F(RenderSettingsTest, EnvironmentValuesResetWithTheEngine) {
  RenderSettings::SetAmbientMode(AmbientMode::Flat);
  RenderSettings::SetAmbientLight(Color::red());
  RenderSettings::SetAmbientGroundColor(Color::green());
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogColor(Color::gray());
  auto sky = Material::Create("Skybox/Procedural");
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode::Custom);
  // Above the allowed range on purpose; it should read back as 1.
  RenderSettings::SetReflectionIntensity(3.0f);

  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::ambientSkyColor(), Color::red());  // flat light is the sky colour
  EXPECT_EQ(RenderSettings::ambientGroundColor(), Color::green());
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 1.0f);  // clamped

  // `sky` still owns the material here, so the null skybox below shows that the settings let go of
  // it, not that it died.
  Restart();
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Skybox);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::defaultReflectionMode(), DefaultReflectionMode::Skybox);
}

TEST_F(RenderSettingsTest, QualityLevelAppliesItsPreset) {
  const auto& names = QualitySettings::names();
  ASSERT_GE(names.size(), 2u);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  // Moves away from the preset of level 0, so that choosing the level again has something to undo.
  QualitySettings::SetShadows(ShadowQuality::All);
  // 5 is not kept as given; the setting is expected to come back as 4.
  QualitySettings::SetAntiAliasing(5);
  EXPECT_EQ(QualitySettings::antiAliasing(), 4);
  // Choosing a level again brings back its preset.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);

  // The count is the first index past the end: with two levels, 0 and 1 are valid and 2 is not.
  // The current level has to stay and an error has to be logged.
  QualitySettings::SetQualityLevel(static_cast<int32_t>(names.size()));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "quality level"));

  QualityLevel fast;
  fast.name = "Fast";
  fast.pixelLightCount = 0;
  QualityLevel nice;
  nice.name = "Nice";
  nice.pixelLightCount = 4;
  // The second argument selects index 1, "Nice", which is why the light count read below is 4 and
  // not 0.
  QualitySettings::SetLevels({fast, nice}, 1);
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fast", "Nice"}));
  EXPECT_EQ(QualitySettings::pixelLightCount(), 4);
  Restart();
  EXPECT_EQ(QualitySettings::names().size(), names.size());
}

TEST_F(RenderSettingsTest, LightsByType) {
  auto* sun = CreateWith<Light>("Sun");
  sun->SetType(LightType::Directional);
  sun->SetShadows(LightShadows::Soft);
  // Negative intensity is expected to be raised to 0.
  sun->SetIntensity(-1.0f);
  EXPECT_FLOAT_EQ(sun->intensity(), 0.0f);
  auto* lamp = CreateWith<Light>("Lamp");
  // A light whose type was never set is a point light, so the lamp must not appear in the
  // directional list below.
  EXPECT_EQ(lamp->type(), LightType::Point);
  EXPECT_EQ(Light::GetLights(LightType::Directional), std::vector<Light*>{sun});
  // Deactivating the object, without destroying it, is enough to take its light out of the list.
  sun->gameObject()->SetActive(false);
  EXPECT_TRUE(Light::GetLights(LightType::Directional).empty());
}

}  // namespace
