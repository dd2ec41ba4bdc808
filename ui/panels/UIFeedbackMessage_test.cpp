/*
 * Drives the feedback messages in a test scene: a test shows a message, fills it, steps frames
 * until it is up, then taps a button or sends the back message. A local counter in the callback
 * tells when a message answers: the plain one only after its exit, the double-line one on the tap
 * itself. The negative message goes through UIRoot instead, as a fixed object that is switched on
 * and off.
 */
#include "ui/panels/UIFeedbackMessage.h"

#include <gtest/gtest.h>

#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"

namespace {

class FeedbackMessagesTest : public SystemPanelsTest {};

TEST_F(FeedbackMessagesTest, ContinueRunsTheCallbackOnceAfterTheExit) {
  int32_t calls = 0;
  auto* message = Dynamic()->Show<UIFeedbackMessage>();
  ASSERT_NE(message, nullptr);
  message->Setup("Title", "Body", 0.58f, [&] { ++calls; }, true, false, "menu_ok");
  StepFrames(30);
  EXPECT_EQ(driver->TextOf("UIFeedbackMessage/BG/Title"), "Title");
  EXPECT_EQ(driver->TextOf("UIFeedbackMessage/BG/ContinueButton"), "menu_ok");
  EXPECT_FLOAT_EQ(message->bgImage->color().a, 0.58f);
  EXPECT_FALSE(message->innerBg->activeSelf());
  EXPECT_TRUE(message->continueOutline->enabled());

  ASSERT_TRUE(Tap("UIFeedbackMessage/BG/ContinueButton"));
  // Still 0: the plain message keeps its answer until the exit has ended, so the count moves only
  // during StepUntilGone.
  EXPECT_EQ(calls, 0);
  StepUntilGone(message);
  EXPECT_EQ(calls, 1);
  // Shown again without a new callback: nothing left to call.
  Dynamic()->Show<UIFeedbackMessage>();
  StepFrames(30);
  // The pointer from the first Show is used again, so the test relies on the second Show bringing
  // back the same panel object.
  message->gameObject()->SendMessage("OnBackButtonAction");
  StepUntilGone(message);
  EXPECT_EQ(calls, 1);
}

TEST_F(FeedbackMessagesTest, DoubleLineContinueAnswersAtOnceCloseNotAtAll) {
  int32_t calls = 0;
  auto* message = Dynamic()->Show<UIFeedbackMessageDoubleLine>();
  ASSERT_NE(message, nullptr);
  message->Setup("T", "M", "", "Go", "", 0.9f, [&] { ++calls; }, true, false, true);
  StepFrames(30);
  // An empty low line and an empty cancel label each hide their object instead of leaving a blank
  // one.
  EXPECT_FALSE(message->tfMessageLow->gameObject()->activeSelf());
  EXPECT_FALSE(driver->Find("UIFeedbackMessageDoubleLine/BG/CancelButton"));
  EXPECT_FALSE(message->cashImage->activeSelf());
  EXPECT_TRUE(message->closeButtonGO->activeSelf());

  ASSERT_TRUE(Tap("UIFeedbackMessageDoubleLine/BG/ContinueButton"));
  EXPECT_EQ(calls, 1) << "before the exit ends";
  StepUntilGone(message);
  EXPECT_EQ(calls, 1);

  Dynamic()->Show<UIFeedbackMessageDoubleLine>();
  message->Setup("T", "M", "low", "Go", "Cancel", 1.0f, [&] { ++calls; }, false, true, true);
  StepFrames(30);
  EXPECT_TRUE(message->tfMessageLow->gameObject()->activeSelf());
  ASSERT_TRUE(Tap("UIFeedbackMessageDoubleLine/BG/CancelButton"));
  StepUntilGone(message);
  // Both callbacks add to the same counter, so 1 is the first half's answer and cancel added none.
  EXPECT_EQ(calls, 1) << "cancel calls nothing";
}

TEST_F(FeedbackMessagesTest, DoubleLineClosedTakesNoContinueWhileItLeaves) {
  int32_t calls = 0;
  auto* message = Dynamic()->Show<UIFeedbackMessageDoubleLine>();
  ASSERT_NE(message, nullptr);
  message->Setup("T", "M", "", "Go", "", 1.0f, [&] { ++calls; }, true, false, true);
  StepFrames(30);
  message->gameObject()->SendMessage("OnBackButtonAction");
  StepFrames(2);
  ASSERT_TRUE(Up(message)) << "still leaving";
  // The tap's result is not asserted: whether or not it reaches the button, only the count
  // matters.
  Tap("UIFeedbackMessageDoubleLine/BG/ContinueButton");
  StepUntilGone(message);
  EXPECT_EQ(calls, 0);
}

TEST_F(FeedbackMessagesTest, TheNegativeLineShowsItsTextAndContinueTakesItAway) {
  UIRoot::ShowFeedbackNegativeMessage("Not enough coins");
  Step();
  EXPECT_EQ(driver->TextOf("FeedbackNegativeMessage/BG/Text"), "Not enough coins");
  EXPECT_EQ(driver->TextOf("FeedbackNegativeMessage/BG/ContinueButton"), "menu_continue");
  ASSERT_TRUE(Tap("FeedbackNegativeMessage/BG/ContinueButton"));
  EXPECT_FALSE(UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf());
  EXPECT_EQ(sounds.back(), "click");
}

}  // namespace
