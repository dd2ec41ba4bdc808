// The legacy system popups and the small components: the loading popup, the
// waiting page, the animated popup base, the self-fading group, the popup
// pusher, the input-blocking popup and the particle switch.

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "net/ServerConnection.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/UIRoot.h"
#include "ui/panels/ShowPopup.h"
#include "ui/panels/UIDisableFxForPanelOrPopup.h"
#include "ui/panels/UIInputBlockingPopup.h"
#include "ui/panels/UILoadingPopup.h"
#include "ui/panels/UIShower.h"
#include "ui/panels/UIWaitingPage.h"
#include "ui/shell/UIAnimatedPopup.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace {

// Joins the panel callbacks to UIRoot, so that a panel switched on or off changes the sibling
// index that the effects test reads.
class LegacyPopupsTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp() so that a panel enabled while it runs is already reported to
    // UIRoot.
    UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
    UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
    SystemPanelsTest::SetUp();
  }

 protected:
  static UIPopup* Popup(const std::string& name) { return UIManager::Instance()->GetPopup(name); }
};

TEST_F(LegacyPopupsTest, TheLoadingPopupStartsLoadingSwitchesToItsErrorAndLeavesForTheMainPage) {
  // Starts away from the main page, so that the page check at the end can pass only if the close
  // button changed the page.
  UIManager::GoToPage("TiersPage");
  Step();
  UIManager::Instance()->PushPopup("LoadingPopup");
  Step();
  auto* loading = Popup("LoadingPopup")->GetComponent<UILoadingPopup>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(driver->TextOf("LoadingPopup/Title"), "LOADING...");
  EXPECT_NE(driver->Find("LoadingPopup/CloseButton"), nullptr);

  // The error look replaces the loading look: the text appears, while the title and the close
  // button can no longer be found.
  loading->SetErrorText("No opponent", {1, 0, 0, 1}, false);
  Step();
  EXPECT_EQ(driver->TextOf("LoadingPopup/ErrorGroup/ErrorText"), "No opponent") << driver->DumpVisible();
  EXPECT_EQ(driver->Find("LoadingPopup/CloseButton"), nullptr);
  EXPECT_EQ(driver->Find("LoadingPopup/Title"), nullptr);

  // Shown again: the loading look comes back.
  UIManager::Instance()->PopPopup();
  UIManager::Instance()->PushPopup("LoadingPopup");
  Step();
  EXPECT_FALSE(loading->errorGroup->activeSelf());
  // One tap has to do both things checked below: go to the main page and take the popup down.
  ASSERT_TRUE(Tap("LoadingPopup/CloseButton"));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_EQ(UIManager::Instance()->FrontPopup(), nullptr);
}

TEST_F(LegacyPopupsTest, TheWaitingPageTakesTheConnectionOffGame) {
  engine::GameObject* go = CreateObject("ServerConnection");
  auto* connection = go->AddComponent<ServerConnection>();
  // Put into another state first, so that Offgame afterwards must come from opening the page.
  connection->SetCurrentState(ClientState::Offline);
  UIManager::GoToPage("WaitingPage");
  Step();
  EXPECT_EQ(connection->CurrentState(), ClientState::Offgame);
}

TEST_F(LegacyPopupsTest, AnAnimatedPopupEntersAndPopsItselfAtTheEndOfItsExit) {
  // A popup that does not pause the game, so that its animator runs.
  UIPopup* popup = Popup("LoadingPopup");
  engine::GameObject* go = popup->gameObject();
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController("Popup");
  auto* animated = go->AddComponent<UIAnimatedPopup>();
  animated->anim = animator;
  UIManager::Instance()->PushPopup(popup);
  // Called by hand here; the single "menu_panel" sound checked below belongs to the entry.
  animated->EnterAnimation();
  StepFrames(30);
  EXPECT_EQ(sounds, std::vector<std::string>{"menu_panel"});

  // The first call plays the click and starts the exit. The second must add neither a click nor
  // another pop, and the popup stays in front until the exit has played.
  animated->ClosePopupInternal();
  animated->ClosePopupInternal();  // once only
  EXPECT_EQ(sounds, (std::vector<std::string>{"menu_panel", "click"}));
  EXPECT_EQ(UIManager::Instance()->FrontPopup(), popup) << "the exit plays first";
  StepFrames(60);
  EXPECT_EQ(UIManager::Instance()->FrontPopup(), nullptr);
}

TEST_F(LegacyPopupsTest, TheShowerFadesInAndOutInHalfASecondAndSwitchesItselfOff) {
  engine::GameObject* go = CreateObject("Shower", driver->Find("UIRoot"));
  go->AddComponent<engine::ui::CanvasGroup>();
  auto* shower = go->AddComponent<UIShower>();
  // Switched off first, so that Show() has to activate the object itself.
  go->SetActive(false);
  shower->Show();
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FLOAT_EQ(shower->canvasGroup->alpha(), 0.0f);
  // Ten steps of 0.05 s make up the whole fade of half a second.
  StepSeconds(0.5, 0.05);
  EXPECT_GE(shower->canvasGroup->alpha(), 1.0f);
  shower->Hide();
  // 0.45 s into the fade-out the object must still be active; the next 0.1 s brings it to 0.55 s,
  // past the end.
  StepSeconds(0.45, 0.05);
  EXPECT_TRUE(go->activeSelf());
  StepSeconds(0.1, 0.05);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(LegacyPopupsTest, AShowerHiddenBeforeItFadedInSwitchesItselfOff) {
  engine::GameObject* go = CreateObject("Shower", driver->Find("UIRoot"));
  go->AddComponent<engine::ui::CanvasGroup>();
  auto* shower = go->AddComponent<UIShower>();
  go->SetActive(false);
  shower->Show();
  // No frame has passed since Show(), so the alpha is still 0 and there is nothing to fade. One
  // step must be enough to switch the object off.
  shower->Hide();
  Step();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FLOAT_EQ(shower->canvasGroup->alpha(), 0.0f);
}

TEST_F(LegacyPopupsTest, ThePusherAndTheBlockingPopupPushAndPop) {
  auto* pusher = CreateObject("Pusher")->AddComponent<ShowPopup>();
  // Sent by name rather than called directly, so the test also covers the entry in the message
  // table of ShowPopup.
  pusher->gameObject()->SendMessage("PushPopup", std::string("ShootingRaceUnlockedPopup"));
  EXPECT_EQ(UIManager::Instance()->FrontPopup(), Popup("ShootingRaceUnlockedPopup"));

  int32_t dismissed = 0;
  // Replaced by a counter, so the test sees the newsfeed call without needing the real board.
  UIInputBlockingPopup::dismissNewsfeedBoard = [&] { ++dismissed; };
  auto* blocker = Popup("ShootingRaceUnlockedPopup")->gameObject()->AddComponent<UIInputBlockingPopup>();
  // One signal must both call the dismiss hook and pop the popup pushed above.
  blocker->Signal_OnClosePopup();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(UIManager::Instance()->FrontPopup(), nullptr);
}

TEST_F(LegacyPopupsTest, EffectsStopWhileAPanelLiesAboveTheirPlaceAndPlayAgainAfter) {
  engine::GameObject* holder = CreateObject("Fx", driver->Find("UIRoot"));
  holder->SetActive(false);
  auto* first = CreateObject("A", holder)->AddComponent<engine::ParticleSystem>();
  auto* second = CreateObject("B", holder)->AddComponent<engine::ParticleSystem>();
  // The switch gathers its particle systems once, in Awake(), so both children are in place before
  // it is added.
  auto* fxSwitch = holder->AddComponent<UIDisableFxForPanelOrPopup>();
  holder->SetActive(true);
  fxSwitch->siblingIdx = 1;
  // Both are stopped by hand so that playing after the step can be put down to the switch, which
  // sees the first one idle with nothing above it.
  first->Stop();
  second->Stop();
  Step();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());

  UIRoot::ShowWheelPanel();
  StepFrames(2);
  // The panel has to lie above place 1 for this case to mean anything: the switch lets effects
  // play while its index is at least that of the panel.
  ASSERT_GT(UIRoot::SiblingIndexPanel(), 1);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  UIRoot::RemoveWheelPanel();
  // With the panel removed, the next updates find the first system stopped and play the list
  // again.
  StepFrames(2);
  EXPECT_TRUE(first->isPlaying());
}

}  // namespace
