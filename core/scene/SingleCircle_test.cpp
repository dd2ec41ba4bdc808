/*
 * Checks a ring target's shader values through its own material, and the Bezier curve beside it.
 * The fixture builds an inactive target with a ring mesh, a glow child and two glow colours, then
 * activates it. The ring tests call Initialize first, then SetGlow or SetHole, and read back
 * material values and scales; the wave test also steps the clock, since those values are eased
 * over time.
 */
#include "core/scene/SingleCircle.h"

#include <gtest/gtest.h>

#include "core/scene/Bezier.h"
#include "engine/render/MeshRenderer.h"
#include "testing/EngineFixture.h"

namespace {

// The handles 1 and -1 are offsets from their ends, so the control points lie at 0, 1, 2 and 3. At
// t = 0.5 that gives (0 + 3*1 + 3*2 + 3) / 8 = 1.5; absolute handles would give 0.375.
TEST(BezierTest, HandlesAreRelativeToTheirEndsAndTimeIsClamped) {
  Bezier curve(engine::Vector3(0, 0, 0), engine::Vector3(1, 0, 0), engine::Vector3(-1, 0, 0), engine::Vector3(3, 0, 0));
  const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.5f, 1.5f}, {1, 3}, {2, 3}};
  for (const auto& [t, x] : cases) {
    const engine::Vector3 point = curve.GetPointAtTime(t);
    EXPECT_FLOAT_EQ(point.x, x) << t;
    EXPECT_FLOAT_EQ(point.y, 0) << t;
  }
  curve.p3 = engine::Vector3(5, 0, 0);  // a moved point recomputes the curve
  EXPECT_FLOAT_EQ(curve.GetPointAtTime(1).x, 5);
}

class SingleCircleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("Target");
    // Kept inactive until its references are set, so that Awake runs with them in place.
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterial(engine::Material::Create("Rings"));
    engine::GameObject* glowObject = CreateObject("Glow", go);
    auto* glowMesh = glowObject->AddComponent<engine::MeshRenderer>();
    glowMesh->SetSharedMaterial(engine::Material::Create("Glow"));
    circle = go->AddComponent<SingleCircle>();
    circle->meshRenderer = mesh;
    circle->glowRenderer = glowMesh;
    circle->glowTransform = glowObject->transform();
    circle->glowColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    go->SetActive(true);
  }
  float Property(const char* name) const { return circle->materialRef->GetFloat(name); }
  SingleCircle* circle = nullptr;
};

TEST_F(SingleCircleTest, RingsAreNumberedFromTheOutsideAndTheGlowFollowsARing) {
  ASSERT_TRUE(circle->Initialize({1, 2, 4}));
  // Radii are divided by the largest, 4, and numbered from the last: 1/4 is ring 3, 2/4 ring 2 and
  // 4/4 ring 1. The 4 itself goes into the transform's scale.
  EXPECT_FLOAT_EQ(Property("_Diameter3"), 0.25f);
  EXPECT_FLOAT_EQ(Property("_Diameter2"), 0.5f);
  EXPECT_FLOAT_EQ(Property("_Diameter1"), 1.0f);
  EXPECT_EQ(circle->transform()->localScale(), engine::Vector3(4, 4, 1));

  circle->SetGlow(2, false);
  // Ring 2's diameter of 0.5 times the default baseScale of 1.25.
  EXPECT_FLOAT_EQ(circle->glowTransform->localScale().x, 0.625f);
  EXPECT_EQ(circle->glowRenderer->sharedMaterial()->GetColor("_TintColor"), engine::Color(0, 1, 0, 1));
  circle->SetGlow(0, false);
  EXPECT_EQ(circle->glowRenderer->sharedMaterial()->GetColor("_TintColor"), engine::Color(0, 1, 0, 1))
      << "index 0 changes the scale only";
}

// Targets made from one template share its material asset; each writes its
// own rings, so a target with fewer rings never shows the last one's.
TEST_F(SingleCircleTest, EachTargetWritesItsOwnCopyOfTheSharedMaterial) {
  const std::shared_ptr<engine::Material> asset = engine::Material::Create("Rings");
  auto target = [&](const char* name) {
    engine::GameObject* go = CreateObject(name);
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->SetSharedMaterial(asset);
    auto* rings = go->AddComponent<SingleCircle>();
    rings->meshRenderer = mesh;
    go->SetActive(true);
    return rings;
  };
  SingleCircle* first = target("First");
  ASSERT_TRUE(first->Initialize({1, 2, 4}));
  SingleCircle* next = target("Next");
  ASSERT_TRUE(next->Initialize({1, 2}));
  // Two radii write rings 1 and 2 only, so a third here could only have leaked from the first
  // target.
  EXPECT_FALSE(next->materialRef->HasProperty("_Diameter3"));
  EXPECT_FLOAT_EQ(first->materialRef->GetFloat("_Diameter3"), 0.25f);
  EXPECT_FALSE(asset->HasProperty("_Diameter1"));
  EXPECT_EQ(next->meshRenderer->sharedMaterial(), next->materialRef) << "the renderer draws the copy";
}

TEST_F(SingleCircleTest, NoRadiusOrALargestRadiusOfZeroIsRefused) {
  EXPECT_FALSE(circle->Initialize({}));
  // The last radius counts as the largest, so {2, 0} is refused although it holds a 2.
  EXPECT_FALSE(circle->Initialize({2, 0}));
  EXPECT_EQ(circle->maxSize, 0);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "largest radius above 0"), 2u);
}

TEST_F(SingleCircleTest, TheBigWaveGoesOutInAThirdAndBackByTheEnd) {
  ASSERT_TRUE(circle->Initialize({1, 2}));
  circle->SetHole(circle->transform()->position(), 1.0f);
  StepSeconds(1.0, 0.02);
  // One second is a third of bigWaveAmountTime (3), where the wave reaches bigWaveAmountEnd.
  EXPECT_NEAR(Property("_BigWaveAmount"), -0.3f, 0.01f);
  StepSeconds(2.0, 0.02);
  EXPECT_NEAR(Property("_BigWaveAmount"), 0.0f, 0.01f);
  EXPECT_NEAR(Property("_WaveAmount"), 0.25f, 0.01f);
}

}  // namespace
