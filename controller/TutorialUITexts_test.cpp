#include "controller/TutorialUITexts.h"

#include <string>

#include <gtest/gtest.h>

#include "core/qrt/QRTEasing.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/ui/UIShellTestScene.h"

namespace {

// The packaged box: out at y 260, in at y -380, 0.35 s a slide.
class TutorialUITextsTest : public UIShellTest {
 protected:
  void SetUp() override {
    UIShellTest::SetUp();
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/tutorial/TutorialUITexts"), canvas_.go);
    ASSERT_NE(go, nullptr);
    box_ = go->GetComponent<TutorialUITexts>();
    ASSERT_NE(box_, nullptr);
    Step();
  }
  float y() const { return box_->TextPanel->anchoredPosition().y; }
  std::string text() const { return box_->textField->text(); }
  bool panelActive() const { return box_->TextPanel->gameObject()->activeSelf(); }
  float bgAlpha() const { return box_->Bg->color().a; }
  // Steps until the box stands fully in (bounded); the seconds it took.
  double StepUntilIn() {
    double t = 0.0;
    while (y() > box_->yIn && t < 2.0) {
      Step();
      t += kFrame;
    }
    return t;
  }

  TutorialUITexts* box_ = nullptr;
};

TEST_F(TutorialUITextsTest, StartsOutTransparentAndEmptyThenSlidesInFadingTheBackgroundUp) {
  EXPECT_FLOAT_EQ(y(), 260.0f);
  EXPECT_EQ(bgAlpha(), 0.0f);
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(panelActive());
  EXPECT_GT(box_->bg_fullcolor.a, 0.5f);

  box_->ShowText("Tap the bag");
  EXPECT_TRUE(panelActive());
  EXPECT_EQ(text(), "Tap the bag");
  StepSeconds(0.15);
  EXPECT_LT(y(), 260.0f);
  EXPECT_GT(y(), -380.0f);
  EXPECT_GT(bgAlpha(), 0.0f);
  EXPECT_LT(bgAlpha(), box_->bg_fullcolor.a);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(y(), -380.0f);
  EXPECT_EQ(box_->Bg->color(), box_->bg_fullcolor);
}

// A new text while sliding in waits for a full slide out; the reversed slide
// goes back from where it stands, so it takes as long as the way in so far.
// On the way out the eased position rounds onto yOut a frame before the
// slide's time is used up; the slide must still finish there.
TEST_F(TutorialUITextsTest, ANewTextWhileSlidingInShowsOnlyAfterAFullSlideOut) {
  box_->ShowText("first");
  StepSeconds(0.1);
  const float reached = y();
  box_->ShowText("second");
  EXPECT_EQ(text(), "first");
  Step();
  EXPECT_GT(y(), reached);
  EXPECT_EQ(text(), "first");
  StepSeconds(0.1);
  EXPECT_EQ(text(), "second");
  EXPECT_FALSE(box_->pendingText.has_value());
  EXPECT_LT(StepUntilIn(), 0.4);
  EXPECT_EQ(text(), "second");
  EXPECT_TRUE(panelActive());
}

TEST_F(TutorialUITextsTest, TheSameTextWhileShownStillSlidesOutAndIn) {
  box_->ShowText("again");
  StepSeconds(0.5);
  ASSERT_FLOAT_EQ(y(), -380.0f);
  box_->ShowText("again");
  float highest = y();
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, y());
  }
  // All the way out: the slide in starts in the frame it arrives, one frame below.
  EXPECT_NEAR(highest, QRT::Math::QRTEasing::EaseOutSine(static_cast<float>(kFrame), 260.0f, -640.0f, 0.35f), 0.01f);
  EXPECT_FLOAT_EQ(y(), -380.0f);
  EXPECT_EQ(text(), "again");
}

TEST_F(TutorialUITextsTest, HidingCancelsAPendingTextAndTheBoxGoesAway) {
  box_->ShowText("shown");
  StepSeconds(0.5);
  box_->ShowText("never");
  box_->HideText();
  EXPECT_FALSE(box_->pendingText.has_value());
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(y(), 260.0f);
  EXPECT_FALSE(panelActive());
  EXPECT_EQ(text(), "shown");
  EXPECT_EQ(bgAlpha(), 0.0f);
}

}  // namespace
