/*
 * Checks the strip by its label text, height and active flag as simulated time passes. The fixture
 * builds a canvas, a strip and a label, and ends with the strip out and inactive. The tests then
 * call Show, Hide or Reset and step frames in between, since Show and Hide take their visible
 * effect through Update.
 */
#include "match_ui/ingame/SimpleNotificationArea.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

// A strip resting at (0, -300) that hides 200 units above, with its label.
class SimpleNotificationAreaTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* go = CreateObject("Strip", canvas);
    rect_ = go->AddComponent<engine::ui::RectTransform>();
    rect_->SetAnchoredPosition({0, -300});
    engine::GameObject* labelGo = CreateObject("Label", go);
    labelGo->AddComponent<engine::ui::RectTransform>();
    label_ = labelGo->AddComponent<engine::ui::Text>();
    strip_ = go->AddComponent<SimpleNotificationArea>();
    strip_->outPositionOffset = {0, 200};
    strip_->EnterExitAnimationDuration = 0.5f;
    // This first Reset also initializes the strip, so the position, the label and the offset must
    // be set before it.
    strip_->Reset();
  }
  float Y() const { return rect_->anchoredPosition().y; }

  engine::ui::RectTransform* rect_ = nullptr;
  engine::ui::Text* label_ = nullptr;
  SimpleNotificationArea* strip_ = nullptr;
};

TEST_F(SimpleNotificationAreaTest, ANewTextSlidesOutSwapsAndSlidesBackIn) {
  EXPECT_FALSE(strip_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Y(), -100);
  strip_->Show("left");
  // Long enough for the text swap and the 0.5 second slide in.
  StepSeconds(1.0);
  EXPECT_EQ(label_->text(), "left");
  EXPECT_FLOAT_EQ(Y(), -300);
  // The same text again changes nothing.
  strip_->Show("left");
  Step();
  EXPECT_FLOAT_EQ(Y(), -300);
  // Another: out first with the old text, then in with the new one.
  strip_->Show("back");
  // Half of the slide out: the strip is on its way up and the swap has yet to come.
  StepSeconds(0.25);
  EXPECT_EQ(label_->text(), "left");
  EXPECT_GT(Y(), -300);
  StepSeconds(1.0);
  EXPECT_EQ(label_->text(), "back");
  EXPECT_FLOAT_EQ(Y(), -300);
  // Hidden: it slides out, then goes.
  strip_->Hide();
  StepSeconds(0.25);
  // Still active on the way out; it is deactivated only after the slide has ended.
  EXPECT_TRUE(strip_->gameObject()->activeSelf());
  StepSeconds(0.5);
  EXPECT_FALSE(strip_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Y(), -100);
}

TEST_F(SimpleNotificationAreaTest, WithoutADurationTheStripJumpsAndResetPutsItOutAtOnce) {
  strip_->EnterExitAnimationDuration = 0;
  strip_->Show("left");
  // Two frames: the first puts the text on the label while the strip is out, the second jumps the
  // strip to rest.
  Step();
  Step();
  EXPECT_FLOAT_EQ(Y(), -300);
  strip_->Reset();
  EXPECT_FALSE(strip_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Y(), -100);
  EXPECT_FALSE(strip_->pendingText.has_value());
}

}  // namespace
