/*
 * Runs RefreshLayout and Validate on three equal elements while the group's height changes from
 * test to test. The expected numbers rest on the component's defaults: smallest gap 10, shrinking
 * step 10, widening step 5. Each test calls Make first, since it builds the group that the helpers
 * read.
 */
#include "ui/widgets/UICustomVerticalGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/WidgetTestSupport.h"

namespace {

using engine::Vector2;

class UICustomVerticalGroupTest : public EngineFixture {
 protected:
  // A group of `height` with three elements of 50 to 100, stacked from the top.
  void Make(float height) {
    engine::Screen::SetSize(800, 600);
    engine::GameObject* canvas = widgettest::MakeCanvas();
    engine::GameObject* area = CreateObject("Group", canvas);
    auto* rect = area->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(Vector2{300, height});
    group_ = area->AddComponent<UICustomVerticalGroup>();
    group_->groupRectTransform = rect;
    for (int32_t i = 0; i < 3; ++i) {
      engine::GameObject* go = CreateObject("Element", area);
      auto* r = go->AddComponent<engine::ui::RectTransform>();
      // With anchor and pivot at the top edge, anchoredPosition.y is minus the distance from the
      // group's top to the element's top.
      r->SetAnchors(Vector2{0.5f, 1.0f}, Vector2{0.5f, 1.0f});
      r->SetPivot(Vector2{0.5f, 1.0f});
      r->SetSizeDelta(Vector2{200, 100});
      auto* e = go->AddComponent<UICustomVerticalGroupElement>();
      e->maxHeight = 100.0f;
      e->minHeight = 50.0f;
      group_->elements.emplace_back(e);
    }
    Step();
  }
  engine::ui::RectTransform* Rect(int32_t i) const { return group_->elements[static_cast<size_t>(i)]->Rt(); }
  std::vector<float> Ys() const {
    std::vector<float> out;
    for (int32_t i = 0; i < 3; ++i) out.push_back(Rect(i)->anchoredPosition().y);
    return out;
  }
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (int32_t i = 0; i < 3; ++i) out.push_back(Rect(i)->rect().height);
    return out;
  }

  UICustomVerticalGroup* group_ = nullptr;
};

TEST_F(UICustomVerticalGroupTest, ElementsThatFitKeepTheirHeightAndTheGapsWiden) {
  Make(500.0f);
  ASSERT_TRUE(group_->RefreshLayout());
  // 300 of elements; gaps of 55 would need 4 * 55 - 1 = 219 > 200, so the gap is 50.
  EXPECT_EQ(Heights(), (std::vector<float>{100, 100, 100}));
  // Each top lies one height and one gap, 150 in all, below the one before.
  EXPECT_EQ(Ys(), (std::vector<float>{-50, -200, -350}));
}

TEST_F(UICustomVerticalGroupTest, ElementsThatCannotFitStopAtTheirSmallestWithOneStepBelowTheSmallestGap) {
  Make(100.0f);
  ASSERT_TRUE(group_->RefreshLayout());
  EXPECT_EQ(Heights(), (std::vector<float>{50, 50, 50}));
  // Even at the smallest heights, 150 + 39 is over 100, so the widening loop never runs and the
  // gap is 10 - 5 = 5. The tops are 55 apart and the last element ends at -165, beyond the group.
  EXPECT_EQ(Ys(), (std::vector<float>{-5, -60, -115}));
}

TEST_F(UICustomVerticalGroupTest, ElementsShrinkTogetherUntilTheyFit) {
  Make(250.0f);
  ASSERT_TRUE(group_->RefreshLayout());
  // At 70 each, 210 + 39 < 250; the gap stays at 10 (15 would need 59).
  EXPECT_EQ(Heights(), (std::vector<float>{70, 70, 70}));
  // One pass earlier, at 80 each, 240 + 39 = 279 was still too much. The tops are 70 + 10 apart.
  EXPECT_EQ(Ys(), (std::vector<float>{-10, -90, -170}));
}

TEST_F(UICustomVerticalGroupTest, InactiveElementsTakeNoRoomAndStayPut) {
  Make(500.0f);
  // The layout would not give -999 here, so any move of this element would show.
  Rect(1)->SetAnchoredPosition(Vector2{0, -999});
  Rect(1)->gameObject()->SetActive(false);
  ASSERT_TRUE(group_->RefreshLayout());
  // Two elements: gaps of 3 * s - 1 below 300 give s = 100.
  EXPECT_FLOAT_EQ(Rect(0)->anchoredPosition().y, -100.0f);
  // 3 * 100 - 1 = 299 still fits below 300. The third element follows the first directly, one
  // height and one gap of 100 further down.
  EXPECT_FLOAT_EQ(Rect(2)->anchoredPosition().y, -300.0f);
  EXPECT_FLOAT_EQ(Rect(1)->anchoredPosition().y, -999.0f);
}

TEST_F(UICustomVerticalGroupTest, StepsOfZeroOrLessAreRefusedAndNothingMoves) {
  Make(100.0f);
  const std::vector<float> before = Ys();
  // Each pair has one bad step and one valid one, so both halves of the check are tested, and each
  // refusal logs one of the two errors counted below.
  for (auto [decreasing, increasing] : {std::pair{0.0f, 5.0f}, std::pair{10.0f, -1.0f}}) {
    group_->decreasingStep = decreasing;
    group_->spacingIncreaseStep = increasing;
    EXPECT_FALSE(group_->RefreshLayout());
    EXPECT_EQ(Ys(), before);
    EXPECT_EQ(Heights(), (std::vector<float>{100, 100, 100}));
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "must be positive"), 2u);
}

TEST_F(UICustomVerticalGroupTest, ValidateTakesOneUnitOffWithoutAFinalGap) {
  Make(100.0f);
  // Stores the group's height of 100, which Validate compares against.
  group_->RefreshLayout();
  EXPECT_TRUE(group_->Validate(70.0f, 3, 10.0f));   // 70 + 29 < 100
  group_->useFinalSpacing = true;
  // The comparison is strict, so a sum of exactly 100 does not fit.
  EXPECT_FALSE(group_->Validate(70.0f, 3, 10.0f));  // 70 + 30
}

}  // namespace
