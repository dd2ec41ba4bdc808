// The system panels and the back key in the shipped client, started as the
// app starts it.

#include <vector>

#include <gtest/gtest.h>

#include "login/ReroraLoginServices.h"
#include "net/ServerConnectionServices.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

// Asks through the login flow's own service, so the tests cover the binding to the panel as well
// as the panel, and collects the answers in the order they come.
class ShellJourneyTest : public ClientFixture {
 protected:
  static UIYesOrNoPanel* Question() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr ? dynamic->GetElement<UIYesOrNoPanel>() : nullptr;
  }
  static bool QuestionUp() {
    const UIYesOrNoPanel* panel = Question();
    // The panel object can exist while it is hidden, so the enabled canvas is what tells that the
    // question is up.
    return panel != nullptr && panel->canvas && panel->canvas->enabled();
  }
  void Ask() {
    ReroraRyLoginFlow::YesNoPanelConfig config;
    config.titleKey = "link_account_title";
    config.textKey = "link_account_descr";
    // Answers are appended, not overwritten, so a callback that ran twice would show as an extra
    // entry. It holds the fixture, which has to live until the question is answered.
    ReroraRyLoginFlow::LoginServices::AskYesNo(config, [this](bool yes) { answers.push_back(yes); });
  }
  std::vector<bool> answers;
};

TEST_F(ShellJourneyTest, TheLoginFlowsQuestionIsAnsweredWithTheButtonsOrTheBackKey) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  // Noted before the first question, so the end of the test can tell whether the back key also
  // moved the shell to another page.
  const std::string page = UIManager::ActivePageName();
  PageDriver driver(harness());

  Ask();
  ASSERT_TRUE(RunUntil([] { return QuestionUp(); }, 60));
  RunSeconds(0.5);
  EXPECT_EQ(driver.TextOf("UIYesOrNoPanel/BG/Title"), "link_account_title");
  EXPECT_EQ(driver.TextOf("UIYesOrNoPanel/BG/BtYes"), "Yes");
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtYes")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return !answers.empty(); }, 120));
  // Comparing the whole list shows that yes came back and that it came once.
  EXPECT_EQ(answers, std::vector<bool>{true});

  Ask();
  RunSeconds(0.5);
  ASSERT_TRUE(QuestionUp());
  driver.PressBack();
  // Waits for the second entry, since the first answer is still in the list. The back key counts
  // as no, which makes the list {true, false}.
  ASSERT_TRUE(RunUntil([this] { return answers.size() == 2; }, 120));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(QuestionUp());
  EXPECT_EQ(UIManager::ActivePageName(), page) << "the key went no further than the panel";

  // The game's negative line goes with the back key too.
  UIRoot::ShowFeedbackNegativeMessage("Not now");
  RunSeconds(0.2);
  EXPECT_EQ(driver.TextOf("FeedbackNegativeMessage/BG/Text"), "Not now");
  driver.PressBack();
  RunSeconds(0.2);
  // This line is an object held by the interface root, not a panel of the dynamic manager, so its
  // own active flag is checked in place of a canvas.
  EXPECT_FALSE(UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf());
}

// Sends a notice made of text keys through the connection's hook and checks the finished texts on
// the panel, then the action behind its button.
TEST_F(ShellJourneyTest, TheConnectionsNoticeShowsLocalizedAndItsContinueRunsOnce) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  int32_t continued = 0;
  net::FeedbackNotice notice;
  notice.title = "feedback_relogin_title";
  notice.message = "banned_text_new_with_id";
  notice.continueText = "menu_continue";
  // This value fills the gap in the message: the key banned_text_new_with_id with u-42 has to come
  // out as the sentence naming account u-42.
  notice.dollar = "u-42";
  notice.action = [&continued] { ++continued; };
  // Checked before the call, so a hook nobody bound fails the test here with a clear cause.
  ASSERT_TRUE(net::ServerConnectionServices::showFeedbackMessage);
  net::ServerConnectionServices::showFeedbackMessage(notice);
  RunSeconds(0.5);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* panel = dynamic != nullptr ? dynamic->GetElement<UIFeedbackMessage>() : nullptr;
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->tfTitle && panel->tfMessage);
  EXPECT_EQ(panel->tfTitle->text(), "Signed in elsewhere");
  EXPECT_EQ(panel->tfMessage->text(), "The account u-42 has been suspended for breaking the rules of the game.");
  // Calls the button's release handler directly, without a tap on the screen. The second that
  // follows leaves time for the action, and for a wrong repeat of it, before the count is read.
  panel->Signal_OnContinueRelease();
  RunSeconds(1.0);
  EXPECT_EQ(continued, 1);
}

}  // namespace
