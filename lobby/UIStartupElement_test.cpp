/*
 * Checks the gate that start-up offers share, then the two update offers that add a trigger of
 * their own. The fixture builds a scene in which the gate is open, and the first test raises one
 * blocker at a time and lowers it again. The second runs through combinations of trigger and
 * tutorial state, then shows both offers to see that their triggers are used up.
 */
#include "lobby/UIStartupElement.h"

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "lobby/UIUpgradeGamePrizeStartup.h"
#include "lobby/UIUpgradeGameStartup.h"
#include "controller/TutorialManager.h"
#include "ui/UIRoot.h"
#include "engine/ui/Mask.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIDynamicPopup.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPanel.h"
#include "testing/ui/UIShellTestScene.h"

// Registered because the template added in SetUp() refers to this type by its name.
class GateTestPopup : public UIDynamic::UIDynamicPopup {};
ENGINE_REGISTER_TYPE(GateTestPopup, UIDynamic::UIDynamicPopup);

namespace {

// The common gate alone.
class GateProbe : public UIStartupElement {
 public:
  // Needed only because the base leaves it pure; EvaluateShow() is inherited unchanged, so the
  // probe answers with the gate alone.
  void Show() override {}
};

class LeaderboardFlow : public GameManagerServices {
 public:
  bool running = false;
  bool LeaderboardFlowRunning() override { return running; }
};

class StartupGateTest : public UIShellTest {
 protected:
  void SetUp() override {
    // Filled ahead of the base set-up, so the popup's template is already there when the shell
    // starts.
    database_ = std::make_shared<MemoryElementsDatabase>();
    database_->Add("GateTestPopup", ElementTemplate("GateTestPopup", "GateTestPopup", false));
    UIShellTest::SetUp();
    engine::GameObject* fade = CreateObject("Fader");
    UIFader* fader = fade->AddComponent<UIFader>();
    fader->fadeGo = CreateObject("Fade", fade)->AddComponent<engine::ui::CanvasGroup>();
    // An active fader would close the gate, so it is reset before any test asks.
    UIFader::ResetFade();
    panel_ = CreateObject("Panel")->AddComponent<UIPanel>();
    UIManager::GoToPage("MainPage");
    Step();
    holder_ = CreateObject("StartupElements");
    probe_ = holder_->AddComponent<GateProbe>();
    flow_ = std::make_shared<LeaderboardFlow>();
    GameManager::SetServices(flow_);
  }
  void TearDown() override {
    // The services are held statically by GameManager and would otherwise carry over into the next
    // test.
    GameManager::SetServices(nullptr);
    UIShellTest::TearDown();
  }
  engine::GameObject* holder_ = nullptr;
  GateProbe* probe_ = nullptr;
  std::shared_ptr<LeaderboardFlow> flow_;
  UIPanel* panel_ = nullptr;
};

TEST_F(StartupGateTest, EachBlockerHoldsEveryOfferBack) {
  struct Case {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  // Building the guard turns inputs off and destroying it turns them on again; the optional lets
  // two separate lambdas do that. It is declared before the cases because they capture it by
  // reference.
  std::optional<WaitGuard> inputsOff;
  const std::vector<Case> cases = {
      {"the fader up", [] { UIFader::FadeToBlack(0.0f, 0.0f); }, [] { UIFader::ResetFade(); }},
      {"a popup in front", [&] { corvell_->PushPopup("RatePopup"); }, [&] { corvell_->PopPopup(); }},
      {"a dynamic popup on top", [&] { ASSERT_NE(dynamic_->Show<GateTestPopup>(), nullptr); },
       [&] { dynamic_->Hide<GateTestPopup>(false); }},
      {"inputs off", [&] { inputsOff.emplace("a wait of another page", 60.0); }, [&] { inputsOff.reset(); }},
      {"a panel up", [&] { UIRoot::OnPanelActivation(panel_); }, [&] { UIRoot::OnPanelDeactivation(panel_); }},
      {"another page", [] { UIManager::GoToPage("ShopPage"); }, [] { UIManager::GoToPage("MainPage"); }},
      {"a lucky shot opening", [] { GameManager::luckyShotPopupOpening = true; },
       [] { GameManager::luckyShotPopupOpening = false; }},
      {"a free spin opening", [] { GameManager::freeSpinPopupOpening = true; },
       [] { GameManager::freeSpinPopupOpening = false; }},
      {"the leaderboard flow running", [&] { flow_->running = true; }, [&] { flow_->running = false; }},
  };
  // The gate has to be open at the start, or a case could pass because of some other blocker. The
  // check after each unblock does the same for the next case.
  ASSERT_TRUE(probe_->EvaluateShow());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.block();
    Step();
    EXPECT_FALSE(probe_->EvaluateShow());
    c.unblock();
    Step();
    EXPECT_TRUE(probe_->EvaluateShow());
  }
}

TEST_F(StartupGateTest, TheUpdateOffersWantTheirTriggerAndAFinishedShootingRace) {
  auto* prize = holder_->AddComponent<UIUpgradeGamePrizeStartup>();
  auto* invite = holder_->AddComponent<UIUpgradeGameStartup>();
  struct Case {
    int32_t amount;
    bool inviteFlag;
    bool raceDone;
    bool prizeWanted;
    bool inviteWanted;
  };
  // An amount of -1 means no prize. The last row has both triggers set and still wants neither
  // offer, because the race tutorial is not finished.
  const std::vector<Case> cases = {
      {-1, false, true, false, false},
      {0, false, true, true, false},  // a prize of 0 is a prize
      {500, true, true, true, true},
      {500, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    GameManager::UpgradeGamePrize = c.amount;
    GameManager::UpgradeGameInvite = c.inviteFlag;
    // Without a manager the stand-in names the current state, and that one is not done.
    TutorialManager::GoToState(c.raceDone ? "" : "ShootingRaceTutorial");
    EXPECT_EQ(prize->EvaluateShow(), c.prizeWanted);
    EXPECT_EQ(invite->EvaluateShow(), c.inviteWanted);
  }
  // Showing consumes the trigger, so the offer is not made twice.
  TutorialManager::GoToState("");
  prize->Show();
  invite->Show();
  // Back to -1 and not 0, since 0 would count as a prize and bring the offer up again.
  EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
  EXPECT_FALSE(GameManager::UpgradeGameInvite);
  EXPECT_FALSE(prize->EvaluateShow());
  EXPECT_FALSE(invite->EvaluateShow());
}

}  // namespace
