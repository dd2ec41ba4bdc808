/*
 * Drives the yes-or-no panel in a test scene: the tests ask a question, then tap a button, send
 * the back key, change page or hide the panel at once, and compare the answers the callback gave.
 * Ask opens and configures the panel, and the fixture's vector collects the answers in order, so a
 * missing or doubled one makes the list differ. An animated exit answers at its end, so those
 * tests step frames until the panel is gone before they look.
 */
#include "ui/panels/UIYesOrNoPanel.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "testing/ui/SystemPanelsTestScene.h"

namespace {

class UIYesOrNoPanelTest : public SystemPanelsTest {
 protected:
  // Configures the panel after it is shown, then steps 30 frames so the entrance is under way or
  // over before a test taps. The callback holds the fixture, not the panel.
  UIYesOrNoPanel* Ask(const std::string& second = "", const std::string& yes = "", const std::string& no = "") {
    UIYesOrNoPanel* panel = Dynamic()->Show<UIYesOrNoPanel>();
    EXPECT_NE(panel, nullptr);
    if (panel == nullptr) return nullptr;
    panel->Configure("title_key", "descr_key", second, yes, no, [this](bool yes) { answers.push_back(yes); });
    StepFrames(30);
    return panel;
  }
  std::vector<bool> answers;
};

TEST_F(UIYesOrNoPanelTest, EachButtonAnswersOnceTheExitHasEnded) {
  struct Case {
    const char* button;
    bool answer;
  };
  for (const Case& c : {Case{"UIYesOrNoPanel/BG/BtYes", true}, Case{"UIYesOrNoPanel/BG/BtNo", false}}) {
    SCOPED_TRACE(c.button);
    answers.clear();
    UIYesOrNoPanel* panel = Ask();
    ASSERT_TRUE(Up(panel));
    ASSERT_TRUE(Tap(c.button));
    EXPECT_TRUE(answers.empty()) << "the answer waits for the exit";
    StepUntilGone(panel);
    EXPECT_FALSE(Up(panel));
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
  }
}

TEST_F(UIYesOrNoPanelTest, TheSecondDescriptionSetsTheHeightAndEmptyKeysTakeTheDefaults) {
  UIYesOrNoPanel* panel = Ask();
  EXPECT_FLOAT_EQ(panel->bg->sizeDelta().y, UIYesOrNoPanel::SHRINKED_HEIGHT);
  EXPECT_FALSE(panel->tfSecondDescr->gameObject()->activeSelf());
  // No language is loaded here: a key stands for its text.
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/BtYes"), "menu_yes");
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/BtNo"), "menu_no");
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/Title"), "title_key");
  const float width = panel->bg->sizeDelta().x;

  // Configured again while still up, with no new Show: the height has to follow the second
  // description and the width has to stay.
  panel->Configure("t", "d", "second_key", "yes_key", "no_key", {});
  Step();
  EXPECT_FLOAT_EQ(panel->bg->sizeDelta().y, UIYesOrNoPanel::DEFAULT_HEIGHT);
  EXPECT_FLOAT_EQ(panel->bg->sizeDelta().x, width);
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/SecondDescr"), "second_key");
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/BtYes"), "yes_key");
  EXPECT_EQ(driver->TextOf("UIYesOrNoPanel/BG/BtNo"), "no_key");
}

// The exit animation still shows both buttons: a tap on the other one while
// the panel leaves must not turn the player's answer round.
TEST_F(UIYesOrNoPanelTest, ASecondTapWhileThePanelLeavesKeepsTheFirstAnswer) {
  struct Case {
    const char* first;
    const char* second;
    bool answer;
  };
  for (const Case& c : {Case{"UIYesOrNoPanel/BG/BtYes", "UIYesOrNoPanel/BG/BtNo", true},
                        Case{"UIYesOrNoPanel/BG/BtNo", "UIYesOrNoPanel/BG/BtYes", false}}) {
    SCOPED_TRACE(c.first);
    answers.clear();
    UIYesOrNoPanel* panel = Ask();
    ASSERT_TRUE(Tap(c.first));
    StepFrames(2);
    ASSERT_TRUE(Up(panel)) << "still leaving";
    // The result of this tap is not checked: whether or not the button still takes it, the first
    // answer has to stand.
    Tap(c.second);
    StepUntilGone(panel);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
  }
}

// The same panel object is reused: an earlier "yes" must not answer a
// question the player never saw the end of.
TEST_F(UIYesOrNoPanelTest, APageChangeAnswersNoEvenAfterAnEarlierYes) {
  UIYesOrNoPanel* panel = Ask();
  ASSERT_TRUE(Tap("UIYesOrNoPanel/BG/BtYes"));
  StepUntilGone(panel);
  ASSERT_EQ(answers, std::vector<bool>{true});

  // Getting the same pointer back proves the reuse this test depends on.
  ASSERT_EQ(Ask(), panel);
  UIManager::GoToPage("TiersPage");
  StepUntilGone(panel);
  EXPECT_FALSE(Up(panel));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  // Unsubscribed once hidden: a later page change answers nobody.
  UIManager::GoToPage("MainPage");
  StepFrames(30);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(UIYesOrNoPanelTest, TheBackKeyAndASweepAnswerNo) {
  UIYesOrNoPanel* panel = Ask();
  panel->gameObject()->SendMessage("OnBackButtonAction");
  StepUntilGone(panel);
  ASSERT_EQ(answers, std::vector<bool>{false});

  Ask();
  Dynamic()->HideNow<UIYesOrNoPanel>();
  // No frame is stepped after HideNow: the answer has to be there when the call returns.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

}  // namespace
