#include "ui/panels/UIWaitConnectionPanel.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using Error = UINetworkError::NetworkErrorTypes;

// The packaged interface scene; the give-up to the login page belongs to the
// login flow above the interface, so it is recorded here.
class UIWaitConnectionPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    UIWaitConnectionPanel::goToLoginPage = [this](Error error) { giveUps.push_back(error); };
  }
  static void ShowPanel() {
    UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  }
  std::vector<Error> giveUps;
};

// The failure for good never leaves the spinner up; the player is sent to the
// login page once, and not at all while practising offline.
TEST_F(UIWaitConnectionPanelTest, AFailureForGoodTakesThePanelAwayAndGivesUpOnce) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<Error> giveUps;
  };
  const std::vector<Case> cases = {
      {"nothing shown yet", [] {}, {Error::SERVER_PROBLEMS}},
      {"an error panel already up", [] { UIRoot::ShowNetworkError(Error::NO_NETWORK); }, {}},
      {"offline practice", [] { net::ServerConnectionServices::isInPracticeGameplay = [] { return true; }; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRoot::RemoveNetworkErrorPanel();
    net::ServerConnectionServices::isInPracticeGameplay = {};
    giveUps.clear();
    ShowPanel();
    ASSERT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
    c.before();

    UIWaitConnectionPanel::OnConnectionFailed();
    EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_EQ(giveUps, c.giveUps);
  }
}

TEST_F(UIWaitConnectionPanelTest, WithoutALoginFlowBoundThePanelStillGoes) {
  UIWaitConnectionPanel::goToLoginPage = {};
  ShowPanel();
  UIWaitConnectionPanel::OnConnectionFailed();
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no login page bound"));
}

TEST_F(UIWaitConnectionPanelTest, AReachedServerTurnsTheTitleToLoadingThePlayerData) {
  UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->tfWaitConnectionTitle);
  ShowPanel();
  UIWaitConnectionPanel::OnConnectionToServerDone();
  // No language is loaded here, so the key itself stands for its text.
  EXPECT_EQ(panel->tfWaitConnectionTitle->text(), UIWaitConnectionPanel::kLoadPlayerDataKey);
  EXPECT_EQ(panel->Title(), UIWaitConnectionPanel::kLoadPlayerDataKey);
}

// The user-info handlers broadcast "OnPlayerDataReceived" to the page
// manager's tree; the panel sits in it and lets the session watchdog go.
TEST_F(UIWaitConnectionPanelTest, ThePlayerDataNoticeReachesThePanelAndEndsTheWatchdog) {
  engine::GameObject* go = CreateObject("ServerConnection");
  go->SetActive(false);
  auto* connection = go->AddComponent<ServerConnection>();
  connection->serverDataList = freekick::testing::ServersAt(1);
  go->SetActive(true);
  net::ServerConnectionServices::generalParameterInt = [](const std::string& name, int32_t def) {
    return name == "waitTimeSessionState" ? 5 : def;
  };
  connection->StartSessionStateCheck();
  connection->StopSessionStateCheck();  // the session state alone does not end it
  ASSERT_TRUE(connection->IsSessionWatchdogRunning());

  ShowPanel();
  UIManager::Instance()->gameObject()->BroadcastMessage("OnPlayerDataReceived");
  EXPECT_FALSE(connection->IsSessionWatchdogRunning());
}

}  // namespace
