// The network-error panel of the shipped client, as a player meets it: the
// game server is down, the content host says why, and the player taps.

#include <string>

#include <gtest/gtest.h>

#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "login/ReroraLoginFlow.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UINetworkError.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::ClosedPort;
using Error = UINetworkError::NetworkErrorTypes;

constexpr const char* kPanel = "NetworkErrorPanel";

class ConnectionScreensTest : public ClientFixture {
 protected:
  // Starts the client against a game server that refuses every connection
  // and waits for the panel the start-up ends on.
  void StartWithTheServerDown() {
    UseGameServerPort(down_.Port());
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage" && UIRoot::IsNetworkErrorShown(); }));
    // The notice arrives and the panel settles half a second later.
    RunSeconds(1.0);
  }
  ClosedPort down_;
};

TEST_F(ConnectionScreensTest, AnOutageNoticeGivesItsTextsAndForbidsRetrying) {
  // Nine hours from UTC: a count against the local clock would be that far off.
  const std::string zone = platform::DateTime::LocalTimeZoneName();
  platform::DateTime::SetLocalTimeZone("Asia/Tokyo");
  struct Restore {
    std::string zone;
    ~Restore() { platform::DateTime::SetLocalTimeZone(zone); }
  } restore{zone};
  const int64_t end = platform::DateTime::UtcNow().ToUnixTimeSeconds() + 2 * 3600 + 1800;
  PublishContent("ServerDownInfo.json", R"({"title": {"en": "Down for maintenance"},
      "subtitle": {"en": "Back soon"}, "settings": {"canRetry": false, "endTimestamp": )" +
                                            std::to_string(end) + "}}");
  StartWithTheServerDown();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Title"), "Down for maintenance");
  EXPECT_EQ(driver.TextOf("Description"), "Back soon");
  // The server gave up, so no retry: only practising offline is offered.
  EXPECT_EQ(driver.Find("RetryButton"), nullptr);
  EXPECT_EQ(driver.Find("ContinueButton"), nullptr);
  ASSERT_NE(driver.Find("PracticeOfflineButton"), nullptr);
  EXPECT_EQ(driver.TextOf("PracticeOfflineButton/Label"), "Practise offline");
  // The countdown counts against UTC: two and a half hours left, whatever the device's zone.
  ASSERT_NE(driver.Find("Countdown"), nullptr);
  EXPECT_EQ(driver.TextOf("Countdown/Time").rfind("2h ", 0), 0u) << driver.TextOf("Countdown/Time");
  EXPECT_TRUE(StateManagement::AppStateManager::Get()->IsInMajorState(StateManagement::State::CannotConnect, true));

  ASSERT_TRUE(driver.Tap("PracticeOfflineButton")) << driver.lastError();
  RunSeconds(0.2);
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  // The offline lobby offers practice and a way to connect.
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/MainPage")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("StartPageMenu/PlayButton/Label"), "Practice");
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("ConnectButton")));
}

// Each showing asks the content host again: the outage that forbade retrying
// has ended by the next failed connection, and its panel offers the retry.
TEST_F(ConnectionScreensTest, TheNextErrorShowsTheNoticeOfItsOwnTime) {
  PublishContent("ServerDownInfo.json", R"({"title": {"en": "Down for maintenance"},
      "subtitle": {"en": "Back soon"}, "settings": {"canRetry": false}})");
  StartWithTheServerDown();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  ASSERT_EQ(driver.TextOf("Title"), "Down for maintenance");
  ASSERT_EQ(driver.Find("RetryButton"), nullptr);
  ASSERT_TRUE(driver.Tap("PracticeOfflineButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !UIRoot::IsNetworkErrorShown(); }));

  PublishContent("ServerDownInfo.json", R"({"title": {"en": "Connection trouble"},
      "subtitle": {"en": "Try again"}, "settings": {"canRetry": true}})");
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/MainPage")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ConnectButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIRoot::IsNetworkErrorShown(); }));
  RunSeconds(1.0);
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Title"), "Connection trouble");
  EXPECT_EQ(driver.TextOf("Description"), "Try again");
  EXPECT_NE(driver.Find("RetryButton"), nullptr);
}

TEST_F(ConnectionScreensTest, ABadNoticeGivesTheGenericTextsAndRetrySignsInAgain) {
  PublishContent("ServerDownInfo.json", "{not json");
  StartWithTheServerDown();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Title"), "Can't connect");
  EXPECT_EQ(driver.TextOf("Description"), "Please check your internet connection and try again.");
  EXPECT_EQ(driver.Find("Countdown"), nullptr);
  ASSERT_NE(driver.Find("RetryButton"), nullptr);
  EXPECT_NE(driver.Find("PracticeOfflineButton"), nullptr);

  const int32_t logins = ReroraLoginFlow::LoginCount();
  ASSERT_TRUE(driver.Tap("RetryButton")) << driver.lastError();
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins + 1);
}

// Unreachable: the connection stays as it was, only continue is offered and
// the back key continues (offline still: the panel comes back as no network).
TEST_F(ConnectionScreensTest, AnUnreachableNetworkOffersOnlyContinue) {
  StartWithTheServerDown();
  UIRoot::ShowNetworkError(Error::NETWORK_NOT_REACHABLE);
  // The panel asks for the notice again and settles.
  RunSeconds(1.0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  EXPECT_EQ(driver.Find("RetryButton"), nullptr);
  EXPECT_EQ(driver.Find("PracticeOfflineButton"), nullptr);
  ASSERT_NE(driver.Find("ContinueButton"), nullptr);

  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  UINetworkError* panel = UIRoot::Instance()->networkErrorGo->GetComponent<UINetworkError>();
  RunSeconds(0.1);
  panel->OnBackButtonAction();
  EXPECT_EQ(UIRoot::ShownNetworkError(), Error::NO_NETWORK);
}

// An outage notice that forbids continuing still leaves the unreachable
// network its one button: the panel is never without a way out.
TEST_F(ConnectionScreensTest, AnUnreachableNetworkKeepsContinueWhenTheOutageForbidsIt) {
  PublishContent("ServerDownInfo.json", R"({"title": {"en": "Down"}, "subtitle": {"en": "Soon"},
      "settings": {"canRetry": false, "canContinue": false}})");
  StartWithTheServerDown();
  UIRoot::ShowNetworkError(Error::NETWORK_NOT_REACHABLE);
  // The panel asks for the notice again and settles.
  RunSeconds(1.0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  EXPECT_EQ(driver.Find("RetryButton"), nullptr);
  EXPECT_EQ(driver.Find("PracticeOfflineButton"), nullptr);
  ASSERT_NE(driver.Find("ContinueButton"), nullptr);
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
}

// Practising offline from the panel over another page than the login page
// (a bag whose items did not come) reaches the main page as every page change
// does, with its menu background, and a login held for the next session
// state is given up: offline none comes.
TEST_F(ConnectionScreensTest, PractisingOfflineOffTheLoginPageAnnouncesTheMainPage) {
  ReturningGuest("u-offline", "offline-guest-token", 4);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  net::ServerConnectionServices::OnChangingToPage("HubPage", false);
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
  const UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  ASSERT_EQ(background->State(), UIBackgroundController::States::Offgame_HubPage);
  ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
  ASSERT_NE(flow, nullptr);
  flow->RequestLoginAtNextSessionState(Quillon::RYLoginFlow::IdSource::Facebook);

  UIRoot::ShowNetworkError(Error::MANUAL_DISCONNECT);
  RunSeconds(1.0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPanel)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("PracticeOfflineButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  EXPECT_EQ(background->State(), UIBackgroundController::States::Offgame_MainPage);
  EXPECT_FALSE(flow->loginRequestToTriggerAtNextSessionState().requestIsActive);
  EXPECT_TRUE(PlayerData::Instance()->loginData.offlineMode);
}

}  // namespace
