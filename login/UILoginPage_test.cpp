#include "login/UILoginPage.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "login/ReroraLoginFlow.h"
#include "login/UIFakeLoginPanel.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"

namespace {

using Error = UINetworkError::NetworkErrorTypes;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The packaged interface scene with its login page and look-alike panel; no
// language is loaded, so each text reads as its key.
class UILoginPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();  // the input gate takes one press per game-clock value
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    UIDynamic::UIElement::playSound = [this](const std::string& sound, bool) { sounds.push_back(sound); };
  }

  void TearDown() override {
    Prefs::OnDestroy();
    EngineFixture::TearDown();
  }

  UILoginPage* ShowPage() {
    UIManager::GoToPage("LoginPage");
    Step();
    return UILoginPage::Instance();
  }
  // The shared store loaded, as the connection panel finds it.
  static void StartPrefs() {
    Prefs::Initialize();
    for (int i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
      Prefs::OnUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Prefs::IsInitialized());
  }
  // With FREEKICK_SNAPSHOTS=DIR, a picture of the screen as the player sees it.
  void Snapshot(const char* name) {
    const char* dir = std::getenv("FREEKICK_SNAPSHOTS");
    if (dir == nullptr) return;
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Snapshot(std::string(dir) + "/" + name + ".png")) << driver.lastError();
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text ? text->text() : "<none>"; }

  std::vector<std::string> sounds;
};

TEST_F(UILoginPageTest, TextsAndCashPictureFollowTheTeaser) {
  struct Case {
    bool tease;
    const char* facebook;
    const char* guest;
    const char* info;
    const char* apple;
  };
  const Case cases[] = {
      {true, "login_facebook_upgrade_account", "continue_as_guest", "menu_login_fb_prize", "continue_with_apple"},
      {false, "options_fb_login", "login_play_as_guest", "upgrade_info_title", "sign_in_with_apple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tease ? "teaser on" : "teaser off");
    ReroraLoginFlow::TeaseFacebookInLoginPage = c.tease;
    UILoginPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    const LoginScreenContent& content = page->content;
    EXPECT_EQ(Text(content.tfLoginInvite), "login_facebook_description");
    EXPECT_EQ(Text(content.tfLoginFacebookLabel), c.facebook);
    EXPECT_EQ(Text(content.tfPlayAsGuestLabel), c.guest);
    EXPECT_EQ(Text(content.tfLoginFacebookInfo), c.info);
    EXPECT_EQ(Text(content.tfAppleLogin), c.apple);
    EXPECT_EQ(content.cashImg->activeSelf(), c.tease);
    // This game never offers Apple.
    EXPECT_FALSE(content.LoginAppleButton->activeSelf());
    StepFrames(30);
    Snapshot(c.tease ? "LoginPage-teaser" : "LoginPage");
    UIManager::GoToPage("MainPage");
    Step();
  }
}

TEST_F(UILoginPageTest, ThePrizeLineTakesTheBonusDigitsForEveryDollar) {
  EXPECT_EQ(LoginScreenContent::FacebookPrizeText("Sign in: $ coins, $ free!", 500), "Sign in: 500 coins, 500 free!");
  EXPECT_EQ(LoginScreenContent::FacebookPrizeText("no sign", 500), "no sign");
  EXPECT_EQ(LoginScreenContent::FacebookPrizeText("$$", 0), "00");
}

// A sign-in elsewhere, or a network error up as the page shows, hides the
// content for that one showing.
TEST_F(UILoginPageTest, TheContentIsHiddenForOneShowingOnly) {
  struct Case {
    const char* name;
    bool forceHideAll;
    bool networkErrorUp;
  };
  const Case cases[] = {{"signed in elsewhere", true, false}, {"network error up", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UILoginPage::forceHideAll = c.forceHideAll;
    if (c.networkErrorUp) UIRoot::ShowNetworkError(Error::SERVER_PROBLEMS);
    UILoginPage* page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->content.outerPanelCG->alpha(), 0.0f);
    EXPECT_FALSE(page->content.outerPanelCG->interactable());
    EXPECT_FALSE(UILoginPage::forceHideAll);
    if (!c.networkErrorUp) {
      EXPECT_EQ(StateManagement::AppStateManager::GetOrCreate(true)->CurrentMajor(), StateManagement::State::LoginPage);
    }

    UIRoot::RemoveNetworkErrorPanel();
    UIManager::GoToPage("MainPage");
    Step();
    page = ShowPage();
    EXPECT_FLOAT_EQ(page->content.outerPanelCG->alpha(), 1.0f);
    EXPECT_TRUE(page->content.outerPanelCG->interactable());
    UIManager::GoToPage("MainPage");
    Step();
  }
}

TEST_F(UILoginPageTest, WithoutNetworkTheNoNetworkErrorOpensUnlessItWasTheLastShown) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  UINetworkError::SetNetworkErrorType(Error::NONE);
  UILoginPage* page = ShowPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UIRoot::ShownNetworkError(), Error::NO_NETWORK);
  // The popup is up as the page shows: the content stays hidden under it.
  EXPECT_FLOAT_EQ(page->content.outerPanelCG->alpha(), 0.0f);

  UIRoot::RemoveNetworkErrorPanel();
  UINetworkError::SetNetworkErrorType(Error::NO_NETWORK);
  UIManager::GoToPage("MainPage");
  Step();
  ShowPage();
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
}

TEST_F(UILoginPageTest, ButtonsWaitForTheInterfaceAndTakeOnePressAFrame) {
  StartPrefs();
  UILoginPage* page = ShowPage();
  ASSERT_NE(page, nullptr);
  PageDriver driver(harness());

  std::optional<WaitGuard> wait;
  wait.emplace("a wait of another page", 60.0);
  page->OnBtGuestLoginRelease();
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 0);
  EXPECT_TRUE(sounds.empty());

  wait.reset();
  Step();
  page->OnBtFacebookLoginRelease();  // no Facebook service here: only the click
  page->OnBtGuestLoginRelease();     // the same frame: refused
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 0);

  // The guest choice is written before the flow starts, even with no flow to sign in.
  Step();
  ASSERT_TRUE(driver.Tap("LoginPage/Content/GuestButton")) << driver.lastError();
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 1);
}

TEST_F(UILoginPageTest, OfflinePlayLeavesForTheMainPageOnceTheAnimatorIsBack) {
  auto* playerGo = CreateObject("PlayerData");
  playerGo->AddComponent<PlayerData>();
  UILoginPage* page = ShowPage();
  ASSERT_NE(page, nullptr);
  StepFrames(30);  // the entrance has played

  // Offline play does not wait for the interface's input switch.
  WaitGuard wait("a wait of another page", 60.0);
  page->OnBtOfflineRelease();
  page->OnBtOfflineRelease();  // a second leave is ignored
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  EXPECT_EQ(page->content.pageToGo, "MainPage");
  EXPECT_FALSE(page->content.inputEnabled);
  ASSERT_NE(PlayerData::Instance(), nullptr);
  EXPECT_TRUE(PlayerData::Instance()->loginData.offlineMode);
  EXPECT_EQ(PlayerData::Instance()->loginData.realm, PlayerData::Realm::Guest);

  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");  // the exit clip still plays
  StepFrames(30);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(page->content.pageToGo.empty());
}

TEST_F(UILoginPageTest, TheLookAlikesGuestGoesBackToTheConnectionPanelWithoutASignIn) {
  // The first show of a run forgets the opener's situation; the app has shown it at start-up.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  UIRoot::RemoveWaitConnectionPanel();
  StartPrefs();
  UIRoot::ShowFakeLoginPanel();
  auto* panel = dynamic_cast<UIFakeLoginPanel*>(UIRoot::Instance()->FakeLoginPanel.get());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(Text(panel->content.tfLoginInvite), "login_facebook_description");
  Step();
  Snapshot("UIFakeLoginPanel");
  const int32_t logins = ReroraLoginFlow::LoginCount();

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("FakeLoginPanel/Content/GuestButton")) << driver.lastError();
  EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), UIWaitConnectionPanel::ConnectionSituation::FakeLogin);
  EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins);
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 0);
}

}  // namespace
