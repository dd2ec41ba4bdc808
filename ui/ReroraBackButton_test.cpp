/*
 * Drives the back key through a test scene and checks who receives it: the newsfeed, the front
 * panel or popup, the active page, or nobody. The fixture wires panel activation to UIRoot, goes
 * to pages by name and presses the key through the driver. Recorders attached to pages, panels and
 * popups collect the messages that arrive, while the native alert tells whether the quit question
 * came up. Conditions from outside the interface are set through the back button's hooks.
 */
#include "ui/ReroraBackButton.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Messages.h"
#include "platform/NativeAlert.h"
#include "ui/UIRoot.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ads/UIFreeCashPopup.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace {

// Records the back messages an object receives.
class BackRecorder : public engine::MonoBehaviour {
 public:
  std::vector<std::string> got;
  void OnBackButtonAction() { got.push_back("OnBackButtonAction"); }
  void Signal_OnHomeRelease() { got.push_back("Signal_OnHomeRelease"); }
  void Signal_OnBackRelease() { got.push_back("Signal_OnBackRelease"); }
  void Signal_BtPauseRelease() { got.push_back("Signal_BtPauseRelease"); }
  // Messages find their handler by name through this table, so a handler missing from it would
  // record nothing and a test could pass for the wrong reason. It extends the base table and is
  // built once for the type.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(
        engine::MonoBehaviour::Messages(),
        {engine::Message("OnBackButtonAction", &BackRecorder::OnBackButtonAction),
         engine::Message("Signal_OnHomeRelease", &BackRecorder::Signal_OnHomeRelease),
         engine::Message("Signal_OnBackRelease", &BackRecorder::Signal_OnBackRelease),
         engine::Message("Signal_BtPauseRelease", &BackRecorder::Signal_BtPauseRelease)});
    return table;
  }
};

class BackKeyTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    // Set before the base set-up, so that panels enabled during it already reach UIRoot's list of
    // open panels, from which the front panel is found.
    UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
    UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
    SystemPanelsTest::SetUp();
    ASSERT_NE(ReroraBackButton::Instance(), nullptr);
  }
  BackRecorder* RecordOn(engine::GameObject* go) { return go->AddComponent<BackRecorder>(); }
  // Steps one frame after the page change, then listens on the page's object. The recorder is new
  // at every call, so it starts empty even on a page visited before.
  BackRecorder* RecordOnPage(const std::string& name) {
    UIManager::GoToPage(name);
    Step();
    return RecordOn(UIManager::Instance()->ActivePage()->gameObject());
  }
  // Opens the question and runs 30 frames so it is up before a key is pressed. Its answer lands in
  // answers, which stays empty until the panel is answered.
  UIYesOrNoPanel* OpenYesOrNo() {
    auto* panel = Dynamic()->Show<UIYesOrNoPanel>();
    panel->Configure("t", "d", "", "", "", [this](bool yes) { answers.push_back(yes); });
    StepFrames(30);
    return panel;
  }
  void Back() {
    driver->PressBack();
    StepFrames(30);
  }
  static bool QuitAsked() { return platform::NativeAlert::Shown().has_value(); }
 public:
  // Public because the cases' lambdas call it on a BackKeyTest reference: from a TEST_F class,
  // protected members can be reached only through that derived class itself.
  void Focus(bool focused) { engine().ApplicationFocus(focused); }

 protected:
  std::vector<bool> answers;
};

TEST_F(BackKeyTest, EachPageNameHasItsAnswer) {
  struct Case {
    const char* page;
    std::vector<std::string> messages;
    bool quitDialog;
  };
  const std::vector<Case> cases = {
      {"HubPage", {"Signal_OnHomeRelease"}, false},
      {"LeaderboardPage", {"Signal_OnHomeRelease"}, false},
      {"PlayWithFriendsPage", {"Signal_OnHomeRelease"}, false},
      {"TiersPage", {"Signal_OnBackRelease"}, false},
      {"Career3DPage", {"Signal_OnBackRelease"}, false},
      {"MatchMakingPage", {}, false},  // its back button is not up here
      {"IngamePage", {}, false},       // nor the pause button
      {"LoginPage", {}, true},
      {"RewardPage", {}, true},
      {"MainPage", {}, true},
      {"TutorialInGamePage", {}, false},  // nothing says it carries the lesson
      {"ShopScrollerPage", {}, false},  // to the dynamic manager, which has nothing open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // An alert left by the case before would count as this one's question.
    platform::NativeAlert::Reset();
    BackRecorder* recorder = RecordOnPage(c.page);
    Back();
    EXPECT_EQ(recorder->got, c.messages);
    EXPECT_EQ(QuitAsked(), c.quitDialog);
  }
  // With the hook answering yes the same page gets its pause message; the table above covers the
  // hook left empty.
  ReroraBackButton::hooks().isIngamePauseButtonActive = [] { return true; };
  BackRecorder* ingame = RecordOnPage("IngamePage");
  Back();
  EXPECT_EQ(ingame->got, std::vector<std::string>{"Signal_BtPauseRelease"});
}

TEST_F(BackKeyTest, NothingHappensWhileSomethingHoldsTheKey) {
  struct Case {
    const char* name;
    std::function<void(BackKeyTest&)> arrange;
    // Else the main page alone, where the key would ask to quit.
    bool withQuestion = true;
  };
  // The question in front turns a leak into a visible change: a key that got through would answer
  // it and close it. The two cases on the bare main page watch for the quit alert instead.
  const std::vector<Case> cases = {
      {"a shop deal waiting", [](BackKeyTest&) { ReroraBackButton::hooks().isShopDealPurchaseWaiting = [] { return true; }; }},
      {"the main page entering", [](BackKeyTest&) { ReroraBackButton::hooks().isMainPageEnterDone = [] { return false; }; },
       false},
      {"the focus lost, on the main page", [](BackKeyTest& t) { t.Focus(false); }, false},
      {"the focus lost", [](BackKeyTest& t) { t.Focus(false); }},
      {"the waiting panel up",
       [](BackKeyTest&) { Dynamic()->Show<UIWaitingPanel>()->Setup("wait", true, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undo the previous case before the next is arranged: hooks emptied, focus returned, the
    // waiting panel taken down at once. A leftover would hold the key and make the next case pass
    // without testing its own condition.
    ReroraBackButton::hooks() = {};
    Focus(true);
    Step();
    Dynamic()->HideNow<UIWaitingPanel>();
    RecordOnPage("MainPage");
    UIYesOrNoPanel* question = c.withQuestion ? OpenYesOrNo() : nullptr;
    c.arrange(*this);
    Step();
    Back();
    EXPECT_FALSE(QuitAsked());
    if (question != nullptr) {
      EXPECT_TRUE(Up(question)) << "the key reached the yes-or-no panel";
    }
    Dynamic()->HideNow<UIWaitingPanel>();
    Dynamic()->HideNow<UIYesOrNoPanel>();
  }
  // The focus back, the inputs come back with it.
  Focus(false);
  Step();
  EXPECT_FALSE(UIRoot::InputsEnabled());
  Focus(true);
  Step();
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// A hidden waiting panel keeps its object active with its canvas off: it
// holds the key only while it shows, each time it shows.
TEST_F(BackKeyTest, OnceTheWaitingPanelHidesTheKeyReachesThePageAgain) {
  // The second round catches a hold that survives the first hide, or one that is not taken again
  // at the second show.
  for (int32_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    BackRecorder* hub = RecordOnPage("HubPage");
    Dynamic()->Show<UIWaitingPanel>()->Setup("wait", true, 0.0f);
    StepFrames(30);
    auto* wait = Dynamic()->GetElement<UIWaitingPanel>();
    ASSERT_TRUE(Up(wait));
    Back();
    EXPECT_TRUE(hub->got.empty());
    Dynamic()->Hide<UIWaitingPanel>(true);
    StepFrames(30);
    ASSERT_FALSE(Up(wait));
    ASSERT_TRUE(wait->gameObject()->activeInHierarchy()) << "hidden by its canvas, as the manager hides it";
    Back();
    EXPECT_EQ(hub->got, std::vector<std::string>{"Signal_OnHomeRelease"});
  }
}

// The lessons' page asks whether to quit only when it is the lessons' page.
TEST_F(BackKeyTest, TheLessonsPageAsksToQuitWhenItCarriesTheLesson) {
  std::vector<engine::GameObject*> asked;
  for (const bool carries : {false, true}) {
    SCOPED_TRACE(carries);
    platform::NativeAlert::Reset();
    ReroraBackButton::hooks().isLessonPage = [&asked, carries](engine::GameObject* page) {
      asked.push_back(page);
      return carries;
    };
    BackRecorder* recorder = RecordOnPage("TutorialInGamePage");
    Back();
    EXPECT_TRUE(recorder->got.empty());
    EXPECT_EQ(QuitAsked(), carries);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), UIManager::Instance()->ActivePage()->gameObject());
  }
}

TEST_F(BackKeyTest, TheNewsfeedIsOnlyDismissed) {
  int32_t dismissed = 0;
  ReroraBackButton::hooks().isNewsfeedShowing = [] { return true; };
  ReroraBackButton::hooks().dismissNewsfeed = [&] { ++dismissed; };
  // The open question shows that the newsfeed comes first: the key dismisses it once and leaves
  // the panel behind it up.
  UIYesOrNoPanel* question = OpenYesOrNo();
  Back();
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(Up(question));
}

TEST_F(BackKeyTest, TheTopOfPanelsAndPopupsReceivesTheKey) {
  // A dynamic panel in front answers no and closes.
  UIYesOrNoPanel* question = OpenYesOrNo();
  Back();
  EXPECT_FALSE(Up(question));
  EXPECT_EQ(answers, std::vector<bool>{false});

  // A dynamic popup over a scene panel: the popup closes, the panel stays.
  UIRoot::ShowWheelPanel();
  // Silent while the popup covers it: an entry here before the popup has gone would mean the key
  // went to both.
  BackRecorder* wheel = RecordOn(UIRoot::Instance()->wheelPanel.get());
  UIRoot::ShowFreeCashPopup(false);
  StepFrames(30);
  auto* cash = Dynamic()->GetElement<UIFreeCashPopup>();
  ASSERT_TRUE(Up(cash));
  Back();
  EXPECT_FALSE(Up(cash));
  EXPECT_TRUE(wheel->got.empty());
  EXPECT_TRUE(UIRoot::Instance()->wheelPanel->activeSelf());

  // Nothing above it now: the panel gets the key.
  Back();
  EXPECT_EQ(wheel->got, std::vector<std::string>{"OnBackButtonAction"});

  // A legacy popup placed above the panel takes it instead.
  UIPopup* pause = UIManager::Instance()->GetPopup("ShootingRaceUnlockedPopup");
  ASSERT_NE(pause, nullptr);
  BackRecorder* popup = RecordOn(pause->gameObject());
  UIManager::Instance()->PushPopup(pause);
  Step();
  // The order the next check depends on: a popup behind the panel would not be the one in front.
  ASSERT_GT(pause->transform()->GetSiblingIndex(), UIRoot::Instance()->wheelPanel->transform()->GetSiblingIndex());
  Back();
  EXPECT_EQ(popup->got, std::vector<std::string>{"OnBackButtonAction"});
  EXPECT_EQ(wheel->got.size(), 1u);
}

TEST_F(BackKeyTest, TheQuitDialogsYesStopsAnalyticsAndQuitsNoKeepsRunning) {
  int32_t stopped = 0;
  ReroraBackButton::hooks().stopAnalytics = [&] { ++stopped; };
  RecordOnPage("LoginPage");
  Back();
  ASSERT_TRUE(QuitAsked());
  const auto& alert = *platform::NativeAlert::Shown();
  EXPECT_EQ(alert.title, "");
  EXPECT_EQ(alert.message, "feedback_backbutton_quit_confirm");
  EXPECT_EQ(alert.cancelButton, "menu_no");
  EXPECT_EQ(alert.otherButtons, std::vector<std::string>{"menu_yes"});

  // No closes the dialog without touching analytics or the application, and the next press can ask
  // again. Yes does both, and the count shows analytics stopped once.
  ASSERT_TRUE(platform::NativeAlert::Click("menu_no"));
  EXPECT_EQ(stopped, 0);
  EXPECT_FALSE(engine::Application::quitRequested());

  Back();
  ASSERT_TRUE(platform::NativeAlert::Click("menu_yes"));
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
