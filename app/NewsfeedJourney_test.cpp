// The newsfeed board in the shipped client, against the loopback game server
// and the desktop board: the main page shows its counts, the mail button opens
// the board over an input blocker with the server's time-out held, and the
// back key closes it and gives everything back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "lobby/UIMainPage.h"
#include "net/ServerConnection.h"
#include "platform/DesktopNewsfeedLibrary.h"
#include "platform/NativeLibrary.h"
#include "promotions/ReroraRewardedLinks.h"
#include "protocol/session_state.pb.h"
#include "services/ReroraNewsfeed.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace newsfeed_journey {

using freekick::testing::ClientFixture;

constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";

class NewsfeedJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    platform::NativeLibrary::Reset();
    ReturningGuest("u-news", "news-guest-token", 6, [](protocol::session_state& data) { data.set_is_paying_customer(true); });
  }
  void EnterLobby() {
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }
  static bool Called(const std::string& call) {
    for (const std::string& c : platform::NativeLibrary::Calls())
      if (c == call) return true;
    return false;
  }
  static bool BlockerUp() {
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr && front->gameObject()->name() == "InputBlockingPopup";
  }
};

TEST_F(NewsfeedJourneyTest, TheMailButtonOpensTheBoardAndTheBackKeyClosesIt) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  EXPECT_TRUE(Reached("newsfeed: 3 messages, 1 unread"));
  EXPECT_TRUE(Called("zo_newsfeed_setPayingUser(1)")) << "the session says the player pays";
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  engine::GameObject* badge = driver.Find("MailButton/badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(driver.TextOf("MailButton/badge/tfValue"), "1");

  ASSERT_TRUE(driver.Tap("MailButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return ReroraNewsfeed::Instance()->IsShowingNewsfeed(); }, 60));
  EXPECT_TRUE(BlockerUp());
  EXPECT_TRUE(ServerConnection::Instance()->isInterstitialActive) << "the time-out waits while the board shows";

  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return !ReroraNewsfeed::Instance()->IsShowingNewsfeed(); }, 60));
  RunSeconds(0.2);
  EXPECT_FALSE(BlockerUp());
  EXPECT_FALSE(ServerConnection::Instance()->isInterstitialActive);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(NewsfeedJourneyTest, ARefusedBoardLeavesTheTimeOutOn) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  platform::DesktopNewsfeedLibrary::SetShowsBoards(false);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("MailButton")) << driver.lastError();
  RunSeconds(0.5);
  EXPECT_FALSE(ReroraNewsfeed::Instance()->IsShowingNewsfeed());
  EXPECT_FALSE(BlockerUp());
  EXPECT_FALSE(ServerConnection::Instance()->isInterstitialActive);
}

// An urgent message comes up on the main page's own tick, except right after
// an interstitial: then it waits for the next session state.
TEST_F(NewsfeedJourneyTest, AnUrgentBoardComesUpUnlessAnInterstitialWasJustSeenOrAPopupIsInFront) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  struct Case {
    const char* what;
    bool interstitialSeen;
    bool popupInFront;
    bool shown;
  };
  // The refusals first: a shown board stays shown.
  for (const Case& c : {Case{"after an interstitial", true, false, false}, Case{"under a popup", false, true, false},
                        Case{"with nothing in the way", false, false, true}}) {
    SCOPED_TRACE(c.what);
    if (c.interstitialSeen) {
      Adcenter::AdShownData shown;
      shown.Result = Adcenter::ShowResult::Success;
      ReroraVideoAds::Instance()->OnInterstitialVideoShown(shown);
    } else {
      ReroraVideoAds::Instance()->OnDataFromSessionStateReceived(nullptr);
    }
    ASSERT_EQ(ReroraVideoAds::Instance()->InterstitialWasShownAfterLastSessionState(), c.interstitialSeen);
    if (c.popupInFront) UIManager::Instance()->PushPopup("InputBlockingPopup");
    platform::DesktopNewsfeedLibrary::SetCounts({3, 2, 1});
    RunSeconds(35.0);
    EXPECT_EQ(platform::DesktopNewsfeedLibrary::BoardShown(), c.shown);
    if (c.popupInFront) UIManager::Instance()->PopPopup();
    RunSeconds(0.5);
  }
}

// On the main page's tick the urgent board has the first look: a rewarded link's
// popup due in the same tick comes after it, not in front of it.
TEST_F(NewsfeedJourneyTest, TheUrgentBoardIsAskedBeforeARewardedLinksPopupDueInTheSameTick) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ReroraRewardedLinks* links = ReroraRewardedLinks::Instance();
  ASSERT_NE(links, nullptr);
  std::vector<std::string> order;
  auto shipped = UIMainPage::hooks().checkNewsfeedUrgent;
  UIMainPage::hooks().checkNewsfeedUrgent = [&] {
    order.push_back("urgent");
    return shipped();
  };
  links->showPopupAction = [&] { order.push_back("link"); };
  RunSeconds(0.5);
  UIMainPage::hooks().checkNewsfeedUrgent = shipped;
  links->ClearShowPopupAction();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "urgent");
  EXPECT_EQ(order[1], "link");
}

}  // namespace newsfeed_journey
