/*
 * Runs the ghost line on a real line renderer and steps frames to follow its alpha. The fixture
 * gives the line a red start and a blue end, so a check can tell whether a fade touched anything
 * but the alpha. The tiling curve is tested apart, without a scene.
 */
#include "match/striker/GhostLineRenderer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "testing/EngineFixture.h"

namespace {

class GhostLineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* go = CreateObject("Ghost");
    line = go->AddComponent<engine::LineRenderer>();
    // The colours are set before the ghost is added, because it copies them when it first finds
    // the line.
    line->SetStartColor({1, 0, 0, 1});
    line->SetEndColor({0, 0, 1, 1});
    line->SetSharedMaterial(std::make_shared<engine::Material>("ghost"));
    ghost = go->AddComponent<GhostLineRenderer>();
    Step();
  }
  engine::LineRenderer* line = nullptr;
  GhostLineRenderer* ghost = nullptr;
};

TEST_F(GhostLineTest, FadesInToItsIntensityAndOutUntilItSwitchesOff) {
  ghost->CacheData({{0, 0, 0}, {0.01f, 0, 0}, {0.02f, 0.01f, 0}});
  ghost->SetCachedData();
  EXPECT_EQ(line->positionCount(), 3);
  ghost->Show();
  EXPECT_FLOAT_EQ(line->sharedMaterial()->mainTextureScale().x, GhostLineRenderer::Tiling(line->GetPositions()));
  StepFrames(5, 0.02);  // 0.3 of alpha so far
  EXPECT_NEAR(ghost->currentAlpha, 0.3f, 1e-4);
  EXPECT_EQ(line->startColor(), (engine::Color{1, 0, 0, ghost->currentAlpha}));
  // Ten more frames would add 0.6, so this reaches the cap of 0.5 instead of 0.9.
  StepFrames(10, 0.02);
  EXPECT_FLOAT_EQ(ghost->currentAlpha, 0.5f);
  EXPECT_FLOAT_EQ(line->endColor().a, 0.5f);
  ghost->Hide();
  // Five frames take 0.3 off 0.5; the line must stay on while 0.2 is left.
  StepFrames(5, 0.02);
  EXPECT_TRUE(line->enabled());
  // The next 0.3 would carry the alpha below zero, which is what sets it to 0 and switches both
  // the line and the ghost off.
  StepFrames(5, 0.02);
  EXPECT_EQ(ghost->currentAlpha, 0);
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(ghost->enabled());
  EXPECT_EQ(line->endColor(), (engine::Color{0, 0, 1, 0}));
}

TEST_F(GhostLineTest, HidingAnInvisibleLineLeavesItOnAndClearingEmptiesIt) {
  // No frame passes between the two calls, so the alpha never leaves 0 and Update has nothing to
  // fade.
  ghost->Show();
  ghost->Hide();
  StepFrames(3);
  EXPECT_TRUE(line->enabled()) << "alpha 0: nothing more to fade";
  ghost->CacheData({{0, 0, 0}, {1, 0, 0}});
  ghost->ClearAndHide();
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->positionCount(), 0);
  ASSERT_TRUE(ghost->cachedPositions.has_value());
  EXPECT_TRUE(ghost->cachedPositions->empty());
  // A point is put back first, so that a count of zero afterwards can only come from applying the
  // emptied cache.
  line->SetPositions({{5, 5, 5}});
  ghost->SetCachedData();
  EXPECT_EQ(line->positionCount(), 0) << "the emptied cache sets zero points";
}

TEST(GhostLineTiling, RepeatGrowsWithTheSquaredSegmentLengths) {
  EXPECT_FLOAT_EQ(GhostLineRenderer::Tiling({}), 3.385773f);
  EXPECT_FLOAT_EQ(GhostLineRenderer::Tiling({{1, 2, 3}}), 3.385773f);
  // Two segments of 0.01 m: s = 2 * 0.0001 * 10000 = 2.
  const float s = 2;
  EXPECT_NEAR(GhostLineRenderer::Tiling({{0, 0, 0}, {0.01f, 0, 0}, {0.01f, 0.01f, 0}}),
              3.385773f + 0.6884609f * s - 0.003729076f * s * s + 0.000007587512f * s * s * s, 1e-4);
}

}  // namespace
