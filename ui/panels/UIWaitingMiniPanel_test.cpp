/*
 * Drives the mini panel through the static UIRoot calls and checks the label, the exit flag and
 * whether the object is active. The label changes within the call itself, so it can be read at
 * once, while leaving needs stepped frames because Update deactivates the object only after the
 * exit animation.
 */
#include "ui/panels/UIWaitingMiniPanel.h"

#include <gtest/gtest.h>

#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"

namespace {

class UIWaitingMiniPanelTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    mini = UIRoot::Instance()->waitingMiniPanelGo->GetComponent<UIWaitingMiniPanel>();
    ASSERT_NE(mini, nullptr);
  }
  std::string Label() const { return mini->tfFeedback->text(); }
  bool Active() const { return mini->gameObject()->activeSelf(); }
  UIWaitingMiniPanel* mini = nullptr;
};

TEST_F(UIWaitingMiniPanelTest, AHigherMessageStaysInFrontAndTheLowerTakesOverWithoutAnExit) {
  UIRoot::ShowWaitingMiniPanel("A", 1);
  UIRoot::ShowWaitingMiniPanel("B", 0);
  StepFrames(20);
  EXPECT_EQ(driver->TextOf("WaitingMiniPanel/Label"), "A");

  UIRoot::RemoveWaitingMiniPanel("A");
  // Removing "A" leaves "B" as the best pooled message, so OnHide swaps the label and returns
  // before BeginExit.
  EXPECT_EQ(Label(), "B");
  EXPECT_FALSE(mini->exiting());

  UIRoot::RemoveWaitingMiniPanel("B");
  EXPECT_TRUE(mini->exiting());
  EXPECT_TRUE(Active()) << "the exit plays first";
  StepFrames(60);
  EXPECT_FALSE(Active());
}

TEST_F(UIWaitingMiniPanelTest, EqualPrioritiesTheNewestWinsAndNegativesNever) {
  UIRoot::ShowWaitingMiniPanel("old", 2);
  UIRoot::ShowWaitingMiniPanel("new", 2);
  EXPECT_EQ(Label(), "new");
  // Priority -1 is outranked by both 2s, so this message is pooled without touching the label.
  UIRoot::ShowWaitingMiniPanel("never", -1);
  UIRoot::RemoveWaitingMiniPanel("new");
  EXPECT_EQ(Label(), "old");
  UIRoot::RemoveWaitingMiniPanel("old");
  // "never" is still pooled here, but -1 does not beat the starting best of -1, so the search
  // comes back empty.
  EXPECT_TRUE(mini->exiting()) << "a negative priority never shows";
}

TEST_F(UIWaitingMiniPanelTest, AMessageAlreadyShownIsNotPooledTwice) {
  UIRoot::ShowWaitingMiniPanel("A", 1);
  UIRoot::ShowWaitingMiniPanel("A", 1);
  EXPECT_EQ(UIRoot::WaitingMiniPanelTexts(), std::vector<std::string>{"A"});
  // Shown again during its exit, it comes back.
  UIRoot::RemoveWaitingMiniPanel();
  // The label still reads "A" during the exit; the exiting_ test in OnShow is what lets the same
  // text through again.
  UIRoot::ShowWaitingMiniPanel("A", 1);
  EXPECT_FALSE(mini->exiting());
  StepFrames(60);
  EXPECT_TRUE(Active());
  EXPECT_TRUE(UIRoot::IsWaitingMiniPanelActive());
}

TEST_F(UIWaitingMiniPanelTest, RemovingFromAPanelThatNeverShowedDoesNothing) {
  UIRoot::RemoveWaitingMiniPanel("nothing");
  StepFrames(5);
  EXPECT_FALSE(Active());
  UIRoot::ShowWaitingMiniPanel("A", 0);
  EXPECT_EQ(Label(), "A");
  EXPECT_FALSE(mini->exiting());
}

}  // namespace
