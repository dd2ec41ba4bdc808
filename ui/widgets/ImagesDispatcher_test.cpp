/*
 * Steps an ImagesDispatcher through frames on a test canvas to check placing and reuse, colour
 * over a life, and skipped frames. Each test gets its dispatcher from Make, which fixes the spin
 * at 90 degrees a second and the colours at red, green and blue. Maximum, interval, life and
 * update spacing are chosen per test so that one behaviour shows at a time.
 */
#include "ui/widgets/ImagesDispatcher.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/ui/UITestSupport.h"
#include "engine/math/Mathf.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine::ui::testsupport;

class ImagesDispatcherTest : public EngineFixture {
 protected:
  ImagesDispatcher* Make(int32_t maxNum, float frequency, float life, int32_t everyFrames) {
    TimeManager::Instance();
    canvas_ = MakeCanvas(800, 600, false);
    engine::ui::RectTransform* area = MakeBox("Sparkles", canvas_.go, 0, 0, 200, 100);
    // Kept inactive until the fields are set, because Awake reads imageTemplate and maxNum when it
    // builds the pool.
    area->gameObject()->SetActive(false);
    auto* image = MakeWith<engine::ui::Image>("Sparkle", canvas_.go, 0, 0, 10, 10);
    image->gameObject()->SetActive(false);
    auto* dispatcher = area->gameObject()->AddComponent<ImagesDispatcher>();
    dispatcher->imageTemplate = image;
    dispatcher->maxNum = maxNum;
    dispatcher->emissionFrequency = frequency;
    dispatcher->lifeSpanBase = life;
    dispatcher->rotationSpeedBase = 90.0f;
    dispatcher->updateEveryFrames = everyFrames;
    dispatcher->initialColor = engine::Color::red();
    dispatcher->midColor = engine::Color::green();
    dispatcher->FinalColor = engine::Color::blue();
    area->gameObject()->SetActive(true);
    return dispatcher;
  }
  TestCanvas canvas_;
};

TEST_F(ImagesDispatcherTest, SpawnsInsideItsRectangleUpToItsMaximumAndRecyclesOldImages) {
  ImagesDispatcher* d = Make(3, 0.1f, 1.0f, 1);
  // Spawns come about 0.1 seconds apart, so three images are out well before this ends, and maxNum
  // blocks a fourth.
  StepSeconds(0.5);
  ASSERT_EQ(d->VisibleImages().size(), 3u);
  auto* area = dynamic_cast<engine::ui::RectTransform*>(d->transform());
  const engine::Vector2 pivot = area->pivot();
  for (const auto& data : d->VisibleImages()) {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(data.image->transform());
    const engine::Vector2 p = rt->anchoredPosition();
    EXPECT_GE(p.x, -pivot.x * 200.0f);
    EXPECT_LE(p.x, (1.0f - pivot.x) * 200.0f);
    EXPECT_GE(p.y, -pivot.y * 100.0f);
    EXPECT_LE(p.y, (1.0f - pivot.y) * 100.0f);
    EXPECT_TRUE(data.image->gameObject()->activeSelf());
  }
  const float firstBirth = d->VisibleImages().front().startTime;
  StepSeconds(0.8);  // the first has lived its second
  ASSERT_FALSE(d->VisibleImages().empty());
  for (const auto& data : d->VisibleImages()) EXPECT_GT(data.startTime, firstBirth);
  // Recycled from the pool: no image beyond the first three was made.
  EXPECT_EQ(d->transform()->childCount(), 3);
}

TEST_F(ImagesDispatcherTest, ColourPassesTheMiddleColourAtHalfLife) {
  ImagesDispatcher* d = Make(1, 10.0f, 1.0f, 1);
  Step();
  ASSERT_EQ(d->VisibleImages().size(), 1u);
  const ImagesDispatcher::ImageData data = d->VisibleImages().front();
  const float born = data.startTime;
  while (TimeManager::time() - born < 0.5f) Step();
  const engine::Color atHalf = data.image->color();
  // The frame may land a little past half life: 0.02 seconds late gives a blend of 0.02 / 0.5 =
  // 0.04 toward blue, leaving green at 0.96.
  EXPECT_GT(atHalf.g, 0.9f);
  while (TimeManager::time() - born < 0.95f) Step();
  // At 0.95 the blend is 0.9 toward blue. The wait ends short of 1.0, when the image would be
  // released.
  EXPECT_GT(data.image->color().b, 0.8f);
}

TEST_F(ImagesDispatcherTest, WorksOnlyEveryNthFrameWithOneFramesSpin) {
  ImagesDispatcher* d = Make(1, 10.0f, 100.0f, 3);
  Step();
  ASSERT_EQ(d->VisibleImages().size(), 1u);
  engine::Transform* t = d->VisibleImages().front().image->transform();
  const float z0 = t->localEulerAngles().z;
  // On these two frames updateDelay reads 3 and then 2, so Update returns before the spin.
  StepFrames(2);
  EXPECT_FLOAT_EQ(t->localEulerAngles().z, z0);
  Step();  // third frame: one frame's worth of 90 degrees per second
  // The starting angle is random, so the turn may cross 360; DeltaAngle gives the short way round.
  const float turned = engine::Mathf::DeltaAngle(z0, t->localEulerAngles().z);
  EXPECT_NEAR(turned, 90.0f * static_cast<float>(kFrame), 1e-3f);
}

}  // namespace
