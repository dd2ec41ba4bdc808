/*
 * Drives the widget with simulated drags and checks where it comes to rest. Make builds an element
 * with a start anchor, DragBy presses it, moves it and lets go, and Settle waits out the glide.
 * The expected numbers rest on a parent of 400 and an element of 100, which leave 300 units of
 * free space on both axes.
 */
#include "ui/widgets/FloatingArea.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace {

using engine::Vector2;
namespace ts = engine::ui::testsupport;

// A 400 x 400 parent at the screen's bottom left with a 100 x 100 element.
class FloatingAreaTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    canvas_ = ts::MakeCanvas(800, 600);
    parent_ = ts::MakeBox("Parent", canvas_.go, 0, 0, 400, 400)->gameObject();
    driver_ = std::make_unique<PageDriver>(harness());
  }
  // The object stays inactive until the size and anchor are set, because Initialize places the
  // element from them. Step then runs a frame so that Start has been called before the test goes
  // on.
  FloatingArea* Make(FloatingArea::StartAnchor anchor) {
    engine::GameObject* go = ts::MakeRect("Floating", parent_)->gameObject();
    go->SetActive(false);
    auto* area = go->AddComponent<FloatingArea>();
    area->desiredSquareSize = 100.0f;
    area->startPositionAnchor = anchor;
    go->SetActive(true);
    Step();
    return area;
  }
  // Drags from the element's middle by `delta` over `frames` frames.
  void DragBy(FloatingArea* area, Vector2 delta, int32_t frames = 10) {
    // The parent sits at the screen's bottom left, so an anchored position can serve as a screen
    // position; adding 50 reaches the middle of the element.
    const Vector2 from = area->GetCurrentPosition() + Vector2{50, 50};
    driver_->Drag(from, from + delta, frames);
  }
  void Settle() { StepSeconds(1.0); }

  ts::TestCanvas canvas_;
  engine::GameObject* parent_ = nullptr;
  std::unique_ptr<PageDriver> driver_;
};

TEST_F(FloatingAreaTest, StartsAtItsAnchorWithItsSize) {
  struct Case {
    FloatingArea::StartAnchor anchor;
    Vector2 expected;
  };
  using A = FloatingArea::StartAnchor;
  const Case cases[] = {{A::TopLeft, {0, 300}}, {A::MiddleCenter, {150, 150}}, {A::BottomRight, {300, 0}},
                        {A::TopCenter, {150, 300}}};
  for (const Case& c : cases) {
    auto* area = Make(c.anchor);
    EXPECT_EQ(area->GetCurrentPosition(), c.expected);
    engine::GameObject::DestroyImmediate(area->gameObject());
  }
  auto* custom = Make(A::Custom);
  custom->customStartPosition = {0.5f, 1.0f};
  custom->percentageCustomStartPosition = true;
  // The fields were changed after Start, so they need this call to take effect. The fractions
  // scale the 300 units of free space: 0.5 gives 150 and 1.0 gives 300.
  custom->ResetArea(true);
  EXPECT_EQ(custom->GetCurrentPosition(), (Vector2{150, 300}));
}

TEST_F(FloatingAreaTest, ATapInPlaceStaysAtRestWhateverTheStickMode) {
  auto* area = Make(FloatingArea::StartAnchor::MiddleLeft);
  area->SetStickToSide();
  // Three frames without movement, so the release finds the element where the press did and takes
  // the tap branch.
  DragBy(area, {0, 0}, 3);
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{0, 150}));
  EXPECT_TRUE(area->isAtRest());
  EXPECT_FALSE(area->isDragging());
}

TEST_F(FloatingAreaTest, DroppedAtTheCentreOfASquareParentItSticksRight) {
  auto* area = Make(FloatingArea::StartAnchor::BottomLeft);
  // Linear, so that the checks midway hold: the eased curve can pass 300 before it settles.
  area->SetStickToSide(0.3f, false);
  DragBy(area, {150, 150});
  // At (150, 150) the gap to every edge is 150, and GetStickPosition tests the right edge first.
  EXPECT_EQ(area->stickDestination(), (Vector2{300, 150}));
  StepSeconds(0.15);
  EXPECT_GT(area->GetCurrentPosition().x, 150.0f);
  EXPECT_LT(area->GetCurrentPosition().x, 300.0f);
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{300, 150}));
  EXPECT_TRUE(area->isAtRest());
}

TEST_F(FloatingAreaTest, ASideOffsetLetsItGoBeyondEachEdgeAndStickThere) {
  auto* area = Make(FloatingArea::StartAnchor::MiddleCenter);
  area->sideOffset = 10.0f;
  area->SetStickToSide();
  // The drag asks for x = -350 and is clamped to -10, while y goes from 150 to 170.
  DragBy(area, {-500, 20});
  EXPECT_EQ(area->stickDestination(), (Vector2{-10, 170}));
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{-10, 170}));
  // Ends at (-10, 310), where the left and top gaps are both -10; the left edge is tested before
  // the top.
  DragBy(area, {0, 900});
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{-10, 310}));  // clamped at the top, nearer the left
}

TEST_F(FloatingAreaTest, ADragPastTheThresholdSwitchesToStickToSide) {
  auto* area = Make(FloatingArea::StartAnchor::MiddleCenter);
  area->SetStickToPosition({150, 150}, 0.3f, true);
  area->changeToStickToSideWhenMovedOverThreshold = true;
  // 0.15 of 400 is 60: a shorter drag glides back.
  DragBy(area, {40, 0});
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{150, 150}));
  EXPECT_TRUE(area->stickToPosition);
  // A move of 80 exceeds 60 and ends at x = 70, where the left edge is the nearest.
  DragBy(area, {-80, 0});
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{0, 150}));
  EXPECT_TRUE(area->stickToSide);
  EXPECT_FALSE(area->stickToPosition);
  // For good: a short drag now also goes to the nearest edge.
  DragBy(area, {30, 0});
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{0, 150}));
}

TEST_F(FloatingAreaTest, AFastReleaseThrowsItAwayAndTellsOnceOut) {
  auto* area = Make(FloatingArea::StartAnchor::MiddleCenter);
  area->enableThrowAway = true;
  area->disableObjectAfterThrowAway = true;
  area->SetStickToSide();
  int32_t thrown = 0;
  area->OnThrownAway.Subscribe([&](FloatingArea* sender) {
    EXPECT_EQ(sender, area);
    ++thrown;
  });
  // The press frame and three moves (the last held at the top edge): 150 units,
  // 0.375 parent sizes in 4 / 60 s, 5.6 per second.
  DragBy(area, {0, 200}, 3);
  EXPECT_TRUE(area->isThrowingAway());
  // The release only starts the throw. The event comes once y has passed 400, about 100 units
  // further on.
  EXPECT_EQ(thrown, 0);
  StepSeconds(1.0);
  EXPECT_EQ(thrown, 1);
  EXPECT_FALSE(area->gameObject()->activeSelf());
  EXPECT_GT(area->GetCurrentPosition().y, 400.0f);
  EXPECT_NEAR(area->GetCurrentPosition().x, 150.0f, 0.01f);
}

TEST_F(FloatingAreaTest, ASlowReleaseSticksInsteadOfThrowing) {
  auto* area = Make(FloatingArea::StartAnchor::MiddleCenter);
  area->enableThrowAway = true;
  area->SetStickToSide();
  // Two units a frame is 0.005 of the parent in 1 / 60 s, or 0.3 per second, well under the limit
  // of 5. The drop at y = 270 leaves a gap of 30 to the top edge, so it glides to 300.
  DragBy(area, {0, 120}, 60);
  EXPECT_FALSE(area->isThrowingAway());
  Settle();
  EXPECT_EQ(area->GetCurrentPosition(), (Vector2{150, 300}));
}

}  // namespace
