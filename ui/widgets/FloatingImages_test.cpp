// Floating image streams and the bobbing animation.
#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/effects/ImageColor.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIAnimateFloating.h"
#include "ui/widgets/UIFloatingImage.h"
#include "ui/widgets/UIFloatingImageController.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace ts = engine::ui::testsupport;

class FloatingImagesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    canvas_ = ts::MakeCanvas(800, 600, false);
    Step();
  }
  // The host is inactive while its fields are set, so the controller finds the template and pool
  // size in place when it is switched on. Equal minimum and maximum durations fix a flight at 2
  // seconds, which lets the tests work out when images start and land. Flights run from y = 0 to y
  // = 200.
  UIFloatingImageController* MakeController(int32_t poolSize) {
    engine::GameObject* coin = ts::MakeRect("Coin", canvas_.go, {})->gameObject();
    coin->AddComponent<engine::ui::Image>();
    coin->AddComponent<ImageColor>();
    coin->AddComponent<UIFloatingImage>();
    coin->SetActive(false);
    engine::GameObject* host = ts::MakeRect("Stream", canvas_.go)->gameObject();
    host->SetActive(false);
    auto* c = host->AddComponent<UIFloatingImageController>();
    c->templateObject = engine::Ref<engine::GameObject>(coin);
    c->poolSize = poolSize;
    c->startPos = {0, 0, 0};
    c->endPos = {0, 200, 0};
    c->floatingDurationMin = c->floatingDurationMax = 2.0f;
    host->SetActive(true);
    Step();
    return c;
  }
  ts::TestCanvas canvas_;
};

TEST_F(FloatingImagesTest, APoolOfThreeRestartsTheFirstImageOnTheFourthSpawn) {
  auto* c = MakeController(3);
  ASSERT_EQ(c->pool().size(), 3u);
  for (auto* image : c->pool()) EXPECT_FALSE(image->gameObject()->activeSelf());
  c->StartSpawn();
  const float start = TimeManager::time();
  // Images start at about 0.5, 1.0 and 1.5 s, and the first would not land before 2.5 s. At 1.6 s
  // three are therefore in flight, and the fourth spawn at 2.0 s finds no idle image.
  StepSeconds(1.6);
  EXPECT_EQ(c->floatingList().size(), 3u);
  const float firstStart = c->pool()[0]->startTime();
  EXPECT_NEAR(firstStart - start, 0.5f, 0.02f);
  StepSeconds(0.5);
  // Mid-flight, the first image starts over; still three in flight.
  EXPECT_NEAR(c->pool()[0]->startTime() - start, 2.0f, 0.02f);
  EXPECT_EQ(c->floatingList().size(), 3u);
  EXPECT_TRUE(c->pool()[0]->gameObject()->activeSelf());
  // Stopping lets the flights end, then the stream goes quiet.
  c->StopSpawn();
  // The flight restarted at 2.0 s ends at about 4.0 s, and this wait runs to about 4.6 s.
  StepSeconds(2.5);
  EXPECT_TRUE(c->floatingList().empty());
  EXPECT_FALSE(c->isActive());
  for (auto* image : c->pool()) EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(FloatingImagesTest, StartingAgainLetsTheImagesInFlightFinish) {
  auto* c = MakeController(3);
  c->StartSpawn();
  StepSeconds(1.1);  // images 0 and 1 in flight
  ASSERT_EQ(c->floatingList().size(), 2u);
  c->StartSpawn();   // a second stream before the first has landed
  StepSeconds(0.6);  // image 2 joins them
  c->StopSpawn();
  // Longer than a full flight of 2 seconds, so even an image that started just before the stop has
  // landed.
  StepSeconds(3.0);
  EXPECT_TRUE(c->floatingList().empty());
  EXPECT_FALSE(c->isActive());
  for (auto* image : c->pool()) EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(FloatingImagesTest, AFlightArcsAndFadesBetweenItsEnds) {
  auto* c = MakeController(1);
  c->sinCoeff = 0.0f;
  c->startAlpha = 0.0f;
  c->middleAlpha = 1.0f;
  c->endAlpha = 0.0f;
  c->middleScale = 2.0f;
  c->StartSpawn();
  // Just past the first spawn at 0.5 s, so that one second more brings the flight to its middle.
  StepSeconds(0.51);
  UIFloatingImage* image = c->pool()[0];
  ASSERT_TRUE(image->gameObject()->activeSelf());
  c->StopSpawn();  // one flight only: a pool of one would restart it
  StepSeconds(1.0);  // half way
  // Half of the way from 0 to 200. The scale and alpha are expected near their middle values at
  // the same point, with tolerances for the small difference in time.
  EXPECT_NEAR(image->transform()->position().y, 100.0f, 2.0f);
  EXPECT_NEAR(image->transform()->localScale().x, 2.0f, 0.05f);
  Step();
  EXPECT_NEAR(image->GetComponent<engine::ui::Image>()->color().a, 1.0f, 0.05f);
}

TEST_F(FloatingImagesTest, AnEmptyPoolSpawnsNothing) {
  auto* c = MakeController(0);
  c->StartSpawn();
  StepSeconds(2.0);
  EXPECT_TRUE(c->floatingList().empty());
  // The stream counts as running although it has no image to send, because StopSpawn has not been
  // called.
  EXPECT_TRUE(c->isActive());
}

TEST_F(FloatingImagesTest, BobbingClampsTheCurveDownAndNotUp) {
  auto* rt = ts::MakeRect("Item", canvas_.go);
  rt->gameObject()->SetActive(false);
  auto* bob = rt->gameObject()->AddComponent<UIAnimateFloating>();
  bob->target = engine::Ref<engine::ui::RectTransform>(rt);
  // The upper position is y = 100 and the lower y = 0, so a curve value of 1.5 would give -50 on
  // the way down and gives 150 on the way up. The different limits show in the two checks half
  // way.
  bob->SetPositions({0, 100}, {0, 0});
  bob->timeFromUpperToLower = 1.0f;
  // One trip down and one up, then it stops at the upper position; the waits below add up to 2.5 s
  // for a round trip of 2 s.
  bob->loop = false;
  // Overshoots to 1.5 half way.
  bob->curve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  rt->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(bob->animating());
  StepSeconds(0.5);
  EXPECT_NEAR(rt->anchoredPosition().y, 0.0f, 0.01f);  // down: clamped at the lower position
  StepSeconds(1.0);
  EXPECT_NEAR(rt->anchoredPosition().y, 150.0f, 1.0f);  // up: not clamped, past the upper position
  StepSeconds(1.0);
  EXPECT_FALSE(bob->animating());
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 100}));
}

TEST_F(FloatingImagesTest, BobbingResumesAfterBeingHidden) {
  auto* rt = ts::MakeRect("Item", canvas_.go);
  auto* bob = rt->gameObject()->AddComponent<UIAnimateFloating>();
  bob->target = engine::Ref<engine::ui::RectTransform>(rt);
  bob->SetPositions({0, 100}, {0, 0});
  Step();
  ASSERT_TRUE(bob->animating());
  rt->gameObject()->SetActive(false);
  // No frame is stepped between SetActive and the check, here or after showing the object again,
  // so the state has to change within the call itself.
  EXPECT_FALSE(bob->animating());
  rt->gameObject()->SetActive(true);
  EXPECT_TRUE(bob->animating());
}

}  // namespace
