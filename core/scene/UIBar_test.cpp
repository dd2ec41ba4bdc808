/*
 * Checks how a bar's scale follows its value for each update kind. MakeBar builds a bar with a
 * fill object and steps once so that Start has run; the tests then set values, step the clock and
 * read the fill's scale. The last test builds its own bar to look at the state Start leaves.
 */
#include "core/scene/UIBar.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "testing/EngineFixture.h"

namespace {

class UIBarTest : public EngineFixture {
 protected:
  UIBar* MakeBar(UIBar::UpdateTypes type, UIBar::BarTypes axis = UIBar::BarTypes::HORIZONTAL, float speed = 0.5f) {
    engine::GameObject* go = CreateObject("Progress");
    // Inactive while the fields are filled in, so the bar wakes with its Bar reference set.
    go->SetActive(false);
    bar_ = CreateObject("Fill", go);
    auto* bar = go->AddComponent<UIBar>();
    bar->Bar = bar_;
    bar->UpdateType = type;
    bar->BarType = axis;
    bar->UpdateSpeed = speed;
    go->SetActive(true);
    Step();  // Start has run
    return bar;
  }
  engine::Vector3 scale() const { return bar_->transform()->localScale(); }

  engine::GameObject* bar_ = nullptr;
};

TEST_F(UIBarTest, FirstValueJumpsThenSmoothFollowsAtItsSpeed) {
  UIBar* bar = MakeBar(UIBar::UpdateTypes::SMOOTH);
  bar->SetValue(30, 100);
  // No step is needed: the first SetValue goes through Init, which scales the bar itself.
  EXPECT_FLOAT_EQ(scale().x, 0.3f);
  EXPECT_FLOAT_EQ(scale().y, 1.0f);  // the other axis is kept

  bar->SetValue(60, 100);
  EXPECT_FLOAT_EQ(scale().x, 0.3f);
  StepSeconds(0.2);  // 0.5 per second
  // 0.3 + 0.5 * 0.2 = 0.4.
  EXPECT_NEAR(scale().x, 0.4f, 1e-4f);
  StepSeconds(1.0);
  // Another second at this speed would reach 0.9, but MoveTowards stops at the target.
  EXPECT_NEAR(scale().x, 0.6f, 1e-5f);
}

TEST_F(UIBarTest, ValueIsClampedToTheRangeAndAMissingMaximumKeepsTheTarget) {
  UIBar* bar = MakeBar(UIBar::UpdateTypes::DEFAULT, UIBar::BarTypes::VERTICAL);
  bar->SetValue(150.0f, 100.0f);
  EXPECT_FLOAT_EQ(scale().y, 1.0f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 100.0f);
  EXPECT_EQ(bar->GetValuePercent(), 100);

  bar->SetValue(-5.0f, 100.0f);
  // Only the first value jumps, so from here on Update has to run before the scale changes.
  Step();
  EXPECT_FLOAT_EQ(scale().y, 0.0f);
  EXPECT_EQ(bar->GetValuePercent(), 0);

  bar->SetValue(50.0f, 100.0f);
  Step();
  // 5/0 is infinite and 0/0 is NaN; both leave the target at the 0.5 set just before.
  bar->SetValue(5.0f, 0.0f);
  bar->SetValue(0.0f, 0.0f);  // no meaningless scale either
  Step();
  EXPECT_FLOAT_EQ(bar->NextScale().y, 0.5f);
  EXPECT_FLOAT_EQ(scale().y, 0.5f);

  bar->SetValue(1, 3);
  EXPECT_EQ(bar->GetValuePercent(), 33);
}

TEST_F(UIBarTest, LerpAndSlerpCloseInOnTheTarget) {
  for (UIBar::UpdateTypes type : {UIBar::UpdateTypes::LERP, UIBar::UpdateTypes::SLERP}) {
    UIBar* bar = MakeBar(type, UIBar::BarTypes::HORIZONTAL, 6.0f);
    // Uses up the jump at 0; otherwise the first SetValue would put the bar at 1 with nothing left
    // to ease.
    bar->Init(0.0f, 10.0f);
    bar->SetValue(10.0f, 10.0f);
    Step();
    const float first = scale().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    Step();
    EXPECT_GT(scale().x, first);
    StepSeconds(3.0);
    EXPECT_NEAR(scale().x, 1.0f, 1e-3f) << static_cast<int>(type);
  }
}

TEST_F(UIBarTest, StartAppliesTheEditorValueAndLeavesNoMaximum) {
  engine::GameObject* go = CreateObject("Progress");
  go->SetActive(false);
  bar_ = CreateObject("Fill", go);
  auto* bar = go->AddComponent<UIBar>();
  bar->Bar = bar_;
  go->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(bar->MaxValue(), 0.0f);
  // Every later value comes with its maximum, and the first one still jumps.
  bar->SetValue(2.0f, 4.0f);
  EXPECT_FLOAT_EQ(scale().x, 0.5f);
}

}  // namespace
