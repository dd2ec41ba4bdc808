// The image effects the shipped interface carries, reached through the app's own start-up.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "presentation/effects/BlurredImage.h"
#include "presentation/effects/MultiGradient.h"
#include "presentation/effects/SkewedImage.h"
#include "presentation/effects/UIMaterialFloatChanger.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;

class EffectsJourneyTest : public ClientFixture {};

TEST_F(EffectsJourneyTest, TheInterfacesImageEffectsComeAliveWhenShown) {
  ASSERT_TRUE(StartClient());
  engine::GameObject* effects = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (effects = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects")) != nullptr; }));
  EXPECT_FALSE(effects->activeSelf());
  effects->SetActive(true);
  StepFrames(1);

  auto* banner = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects/GradientBanner");
  ASSERT_NE(banner, nullptr);
  auto* gradient = banner->GetComponent<MultiGradient>();
  ASSERT_NE(gradient, nullptr);
  ASSERT_NE(gradient->texture(), nullptr);
  EXPECT_EQ(gradient->texture()->width(), 32);
  auto* image = banner->GetComponent<engine::ui::Image>();
  const auto drawn = image->materialForRendering();
  EXPECT_EQ(drawn->GetTexture("_AddedTex"), gradient->texture());
  EXPECT_FLOAT_EQ(drawn->GetFloat("_Angle"), 90.0f);

  auto* changer = banner->GetComponent<UIMaterialFloatChanger>();
  ASSERT_NE(changer, nullptr);
  changer->parameterValue = 0.5f;
  StepFrames(1);
  auto* ribbon = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects/SkewedRibbon")->GetComponent<SkewedImage>();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_FLOAT_EQ(ribbon->material()->GetFloat("_ShineLocation"), 0.5f);
  EXPECT_EQ(ribbon->GenerateMesh().size(), 4u);
  EXPECT_FLOAT_EQ(ribbon->color().b, 0.9f);

  auto* blur = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects/Blur");
  ASSERT_NE(blur, nullptr);
  blur->SetActive(true);
  EXPECT_NE(blur->GetComponent<engine::ui::Image>()->sprite(), nullptr);
}

}  // namespace
