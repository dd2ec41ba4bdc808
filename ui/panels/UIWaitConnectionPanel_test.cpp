#include "ui/panels/UIWaitConnectionPanel.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"

namespace {

using Error = UINetworkError::NetworkErrorTypes;

class UIWaitConnectionPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::testing::AddConnectionScreens();
    Step(0.0);
  }
  static void ShowPanel() {
    UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  }
};

// The failure for good never leaves the spinner up; the player is told once,
// and not at all while practising offline.
TEST_F(UIWaitConnectionPanelTest, AFailureForGoodTakesThePanelAwayAndTellsThePlayerOnce) {
  struct Case {
    const char* name;
    std::function<void()> before;
    Error shown;
    std::string page;
  };
  const std::vector<Case> cases = {
      {"nothing shown yet", [] {}, Error::SERVER_PROBLEMS, "LoginPage"},
      {"an error panel already up", [] { UIRoot::ShowNetworkError(Error::NO_NETWORK); }, Error::NO_NETWORK, "MainPage"},
      {"offline practice", [] { net::ServerConnectionServices::isInPracticeGameplay = [] { return true; }; },
       Error::NONE, "MainPage"},
  };
  std::vector<std::string> announced;
  net::ServerConnectionServices::onChangingToPage = [&](const std::string& page, bool) { announced.push_back(page); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRoot::RemoveNetworkErrorPanel();
    net::ServerConnectionServices::isInPracticeGameplay = {};
    UIManager::GoToPage("MainPage");
    announced.clear();
    ShowPanel();
    c.before();

    UIWaitConnectionPanel::OnConnectionFailed();
    EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_EQ(UIRoot::ShownNetworkError(), c.shown);
    EXPECT_EQ(UIManager::ActivePageName(), c.page);
    EXPECT_EQ(announced, c.page == "LoginPage" ? std::vector<std::string>{"LoginPage"} : std::vector<std::string>{});
  }
}

TEST_F(UIWaitConnectionPanelTest, AReachedServerTurnsTheTitleToLoadingThePlayerData) {
  UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
  ASSERT_NE(panel, nullptr);
  panel->tfWaitConnectionTitle = CreateObject("Title", panel->gameObject())->AddComponent<engine::ui::Text>();
  ShowPanel();
  UIWaitConnectionPanel::OnConnectionToServerDone();
  // No language is loaded here, so the key itself stands for its text.
  EXPECT_EQ(panel->tfWaitConnectionTitle->text(), UIWaitConnectionPanel::kLoadPlayerDataKey);
}

}  // namespace
