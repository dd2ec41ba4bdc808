/*
 * Drives a ScrollRect through injected touches and wheel steps and checks the content's position
 * and velocity frame by frame. The fixture shows 200 units of a 1000-unit column, so the anchored
 * y runs from 0 at the top to 800 at the bottom. Input is injected first and a Step then processes
 * it, so each check follows the frame that handled its input.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class ScrollRectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    // A 200 x 200 viewport at (100, 100) showing a 200 x 1000 column.
    RectTransform* view = MakeBox("Scroll", canvas_.go, 100, 100, 200, 200);
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    // Anchored and pivoted at the viewport's top edge, so y = 0 shows the top and a larger y moves
    // the column up.
    content_ = MakeRect("Content", view->gameObject(), RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
    scroll_ = view->gameObject()->AddComponent<ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->horizontal = false;
    // Lets the first LateUpdate store its baseline; without it, the first change would not be
    // announced.
    Step();
  }
  // Leaves the finger down so a test can look at the drag in progress; Release ends it. The moves
  // are equal parts of the path, 100 px over 10 frames being 10 px each.
  void Drag(Vector2 from, Vector2 to, int frames) {
    Input::InjectTouchBegin(0, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Input::InjectTouchMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
  }
  void Release(Vector2 at) {
    Input::InjectTouchEnd(0, at);
    Step();
  }
  TestCanvas canvas_;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, MovesUnderTheThresholdDoNotScroll) {
  Drag({200, 150}, {200, 158}, 4);
  Release({200, 158});
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
  EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollRectTest, DragPastTheThresholdScrollsAndInertiaDecaysByTheRate) {
  // Ten frames of 10 px: the drag starts at the first move (10 px = the
  // threshold), so the content follows the remaining 90 px.
  Drag({200, 150}, {200, 250}, 10);
  EXPECT_TRUE(scroll_->dragging());
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 90.0f);
  Release({200, 250});
  EXPECT_FALSE(scroll_->dragging());

  const float dt = static_cast<float>(kFrame);
  const float decay = std::pow(scroll_->decelerationRate, dt);
  float v = scroll_->velocity().y;
  ASSERT_GT(v, 100.0f);  // flung upwards at several hundred px/s
  for (int frame = 0; frame < 5; ++frame) {
    const float before = content_->anchoredPosition().y;
    Step();
    const float expected = v * decay;
    EXPECT_NEAR(scroll_->velocity().y, expected, std::fabs(expected) * 1e-5f);
    EXPECT_NEAR(content_->anchoredPosition().y - before, expected * dt, 1e-3f);
    // Goes on from the measured value, so rounding within the tolerance does not add up over the
    // frames.
    v = scroll_->velocity().y;
  }
  StepSeconds(5.0);
  // Exact equality holds because LateUpdate sets speeds below 1 to zero.
  EXPECT_EQ(scroll_->velocity().y, 0.0f);
  const float rest = content_->anchoredPosition().y;
  Step();
  EXPECT_EQ(content_->anchoredPosition().y, rest);

  scroll_->SetVelocity(Vector2{0, 500});
  scroll_->StopMovement();
  Step();
  EXPECT_EQ(content_->anchoredPosition().y, rest);
}

TEST_F(ScrollRectTest, ElasticPullsBackAndClampedStopsAtTheEdge) {
  // Pull the top of the content down, past its start.
  Drag({200, 280}, {200, 130}, 10);
  const float stretched = content_->anchoredPosition().y;
  EXPECT_LT(stretched, 0.0f);
  // The first move of 15 px starts the drag, which leaves 135 px of pull. In a view of 200,
  // RubberDelta turns that into about 54.
  EXPECT_GT(stretched, -140.0f);  // rubber band: less than the finger moved
  Release({200, 130});
  StepSeconds(2.0);
  EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 0.5f);

  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Drag({200, 280}, {200, 130}, 10);
  // The clamp acts during the drag itself, so the edge holds while the finger is still down.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
  Release({200, 130});
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);  // at the top
  Vector2 seen{-1, -1};
  scroll_->onValueChanged.AddListener([&](Vector2 v) { seen = v; });
  scroll_->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 800.0f);
  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 600.0f);
  // Listeners are called from LateUpdate, not by the setter, so a frame must pass. They see the
  // last value, 0.25, and not the 0 set before it.
  Step();
  EXPECT_FLOAT_EQ(seen.y, 0.25f);

  scroll_->SetVerticalNormalizedPosition(1.0f);
  scroll_->scrollSensitivity = 20.0f;
  Input::InjectMousePosition({200, 200});
  Input::InjectMouseScroll({0, -2});  // wheel down
  Step();
  // The wheel's y is flipped and scaled: -2 becomes 2 * 20 = 40.
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 40.0f);
}

}  // namespace
