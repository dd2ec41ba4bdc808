// The light-band mesh effect: gradient colours, the shader's vertex channels,
// the intensity threshold and the one-shot light period.
#include "presentation/effects/UILightEffectShader.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

namespace ts = engine::ui::testsupport;
using Type = UILightEffectShader::GradientType;

// A 200 x 100 image centred on its pivot, with the effect beside it.
class UILightEffectShaderTest : public EngineFixture {
 protected:
  // A 200 x 100 rectangle centred on its pivot has its corners at x -100 and 100 and y -50 and 50,
  // the numbers the tests below look up. Start is pure red and end pure blue, so a blend shows its
  // share of both in separate channels.
  void SetUp() override {
    EngineFixture::SetUp();
    auto canvas = ts::MakeCanvas(800, 600, false);
    image_ = ts::MakeRect("Icon", canvas.go, ts::RectSpec{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                 ->gameObject()
                 ->AddComponent<engine::ui::Image>();
    effect_ = image_->gameObject()->AddComponent<UILightEffectShader>();
    effect_->startColor = engine::Color{1, 0, 0, 1};
    effect_->endColor = engine::Color{0, 0, 1, 1};
  }
  // The colour of the mesh vertex nearest (x, y).
  static engine::Color At(const std::vector<engine::ui::UIVertex>& mesh, float x, float y) {
    // The first vertex within half a unit on both axes wins. The corners are at least 100 units
    // apart, so two of them can't match the same point.
    for (const auto& v : mesh)
      if (std::abs(v.position.x - x) < 0.5f && std::abs(v.position.y - y) < 0.5f) return v.color;
    // ADD_FAILURE marks the test as failed without leaving the function, which an ASSERT could not
    // do in a function that returns a value.
    ADD_FAILURE() << "no vertex at " << x << ", " << y;
    return {};
  }
  engine::ui::Image* image_ = nullptr;
  UILightEffectShader* effect_ = nullptr;
};

// Three corners are enough to tell the directions apart: a vertical gradient differs between
// bottom-left and top-left, a horizontal one between bottom-left and bottom-right, and None gives
// the start colour at all three.
TEST_F(UILightEffectShaderTest, GradientsRunFromTheEndColourAtTheLowEdgeToTheStartColourAtTheHighOne) {
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    Type type;
    float offset;
    engine::Color bottomLeft, topLeft, bottomRight;
  };
  const Case cases[] = {
      {Type::None, 0.0f, red, red, red},
      {Type::Vertical, 0.0f, blue, red, blue},
      {Type::Horizontal, 0.0f, blue, blue, red},
      // Half the height pushed off: the top edge sits at t 0.5, the lower half clamps to the end colour.
      {Type::Vertical, 0.5f, blue, engine::Color(engine::Color32::Lerp(blue, red, 0.5f)), blue},
  };
  // The fields are set directly and the mesh is then built by hand, so the loop does not depend on
  // a setter to mark the image dirty.
  for (const Case& c : cases) {
    effect_->gradientType = c.type;
    effect_->gradientOffset = c.offset;
    const auto mesh = image_->GenerateMesh();
    ASSERT_EQ(mesh.size(), 4u);
    // Compared as Color32, since vertex colours are blended in that form: the half-way case builds
    // its expectation with Color32::Lerp too, so both sides round alike.
    EXPECT_EQ(engine::Color32(At(mesh, -100, -50)), engine::Color32(c.bottomLeft)) << static_cast<int>(c.type);
    EXPECT_EQ(engine::Color32(At(mesh, -100, 50)), engine::Color32(c.topLeft)) << static_cast<int>(c.type);
    EXPECT_EQ(engine::Color32(At(mesh, 100, -50)), engine::Color32(c.bottomRight)) << static_cast<int>(c.type);
  }
  // The edges are left over from the last build: half of 200 and half of 100 on either side of the
  // centre.
  EXPECT_FLOAT_EQ(effect_->fBottomY, -50.0f);
  EXPECT_FLOAT_EQ(effect_->fTopY, 50.0f);
  EXPECT_FLOAT_EQ(effect_->fLeftX, -100.0f);
  EXPECT_FLOAT_EQ(effect_->fRightX, 100.0f);
}

TEST_F(UILightEffectShaderTest, EachVertexCarriesItsPlaceInTheMeshAndTheLightOfItsBuild) {
  // Moves the clock off zero first, so the time found in uv2.y can't match by being a default
  // zero; the last check of the test confirms that it moved.
  StepSeconds(1.0);
  effect_->SetLightIntensity(0.75f);
  const auto mesh = image_->GenerateMesh();
  ASSERT_FALSE(mesh.empty());
  for (const auto& v : mesh) {
    // The box grows from a 0.1 cube on the first vertex (the bottom-left
    // corner), so it reaches 0.05 beyond the mesh there; the flat mesh keeps 0.1 of depth.
    EXPECT_NEAR(v.uv1.x, (v.position.x + 100.05f) / 200.05f, 1e-5f);
    // Worked for y: the bottom row gives 0.05 / 100.05, about 0.0005, and the top row 100.05 /
    // 100.05 = 1. For x the left column gives 0.05 / 200.05 and the right column 1.
    EXPECT_NEAR(v.uv1.y, (v.position.y + 50.05f) / 100.05f, 1e-5f);
    EXPECT_NEAR(v.uv1.z, 0.05f, 1e-5f);
    // The second channel holds the intensity set before the build in x and the time of the build
    // in y.
    EXPECT_FLOAT_EQ(v.uv2.x, 0.75f);
    EXPECT_FLOAT_EQ(v.uv2.y, engine::Time::time());
  }
  EXPECT_GT(engine::Time::time(), 0.9f);
}

TEST_F(UILightEffectShaderTest, OnlyAnIntensityChangeAboveOneHundredthRebuildsTheMesh) {
  effect_->SetLightIntensity(0.5f);
  // Building leaves the image clean, so a dirty flag seen further down comes from the setter calls
  // that follow.
  image_->GenerateMesh();
  ASSERT_FALSE(image_->verticesDirty());
  // A step of 0.005 is under the threshold and is dropped whole: the old 0.5 stays stored, so the
  // next call is measured from 0.5 and its 0.02 passes.
  effect_->SetLightIntensity(0.505f);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 0.5f);
  EXPECT_FALSE(image_->verticesDirty());
  effect_->SetLightIntensity(0.52f);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 0.52f);
  EXPECT_TRUE(image_->verticesDirty());
}

// With an offset of 0.5 and a period of 2 the light is on from 0.5 s to 2.5 s. The samples fall at
// 0.4, 0.6, 2.4 and 2.6 s, close to both edges on either side.
TEST_F(UILightEffectShaderTest, AOneShotLightsUpAfterItsOffsetForTheMaterialsPeriod) {
  auto material = std::make_shared<engine::Material>("UI/Default");
  material->SetFloat("_LightPeriod", 2.0f);
  image_->SetMaterial(material);
  effect_->PlayOneShotLightAnimation(0.5f);
  // The effect takes the material from the image beside it when the one-shot starts; nothing in
  // the test assigns it.
  EXPECT_EQ(effect_->material, material);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 0.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 1.0f);
  StepSeconds(1.8);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 1.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(effect_->LightIntensity(), 0.0f);
}

// The bare object has no Image to take a material from, so the period falls back to 5 s. The
// samples at 0.1, 4.9 and 5.1 s bracket its end.
TEST_F(UILightEffectShaderTest, WithoutAnImageOrMaterialItLogsAndLightsForFiveSeconds) {
  engine::GameObject* bare = CreateObject("Bare");
  auto* effect = bare->AddComponent<UILightEffectShader>();
  effect->PlayOneShotLightAnimation(0.0f);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Material of Bare not found"), 1u);
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(effect->LightIntensity(), 1.0f);
  StepSeconds(4.8);
  EXPECT_FLOAT_EQ(effect->LightIntensity(), 1.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(effect->LightIntensity(), 0.0f);
}

}  // namespace
