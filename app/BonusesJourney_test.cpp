// The welcome bonus and the first-session gift through the app's own start-up:
// the session state brings them, the main page's start-up entries offer them
// on the idle main page, and each is paid once.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/prizes.pb.h"
#include "protocol/req.pb.h"
#include "rewards/WelcomeBonusManager.h"
#include "rewards/panels/UIDailyBonusPanel.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "testing/DynamicElementsTestSupport.h"

namespace bonuses_journey {

using freekick::testing::ClientFixture;
using protocol::req;

// The packaged "bonuses" row 1: 500 coins, levels 1 to 5.
constexpr int32_t kBonusId = 1;
constexpr uint64_t kCoins = 2500;
constexpr uint64_t kBonus = 500;


using ui_test::DynamicShown;
class BonusesJourneyTest : public ClientFixture {
 protected:
  void UseSession(bool welcomeBonusDue) {
    req session;
    session.set_type(req::SessionState);
    protocol::session_state& data = *session.mutable_session_state_data();
    data = freekick::testing::CompleteSessionState();
    data.set_user_coins(kCoins);
    if (welcomeBonusDue) {
      data.mutable_welcome_bonus_data()->set_type(kBonusId);
      data.mutable_welcome_bonus_data()->set_seconds_to_next_bonus(0);
    }
    peer_->SetSessionState(session);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
    });
  }
  static bool AcquisitionShown() {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }
  // The connection drops and the client signs in again into a new session.
  bool Reconnect() {
    const int32_t before = peer_->Connections();
    peer_->CloseOnNextRequest();
    if (!RunUntil([this, before] { return peer_->Connections() > before; }, 1800)) return false;
    return RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }, 1800);
  }
};

TEST_F(BonusesJourneyTest, AWelcomeBonusDueNowIsHeldBackOnceAndGivenBackOnCollect) {
  UseSession(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && PlayerData::Instance() != nullptr; }));
  RunSeconds(0.5);
  EXPECT_EQ(Coins(), kCoins - kBonus);
  ASSERT_TRUE(RunUntil([] { return AcquisitionShown(); }, 1200));
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("AcquisitionFeedback/BG/Amount"), "500 coins");

  // A reconnection before the collect holds nothing more; the popup, taken
  // away by the reconnection unpaid, is offered again.
  ASSERT_TRUE(Reconnect());
  EXPECT_EQ(Coins(), kCoins - kBonus);
  ASSERT_TRUE(RunUntil([] { return AcquisitionShown(); }, 1200));
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  EXPECT_EQ(Coins(), kCoins);
  EXPECT_EQ(WelcomeBonusManager::Instance().PendingAmount(), 0);

  // The same bonus, still called due by the next session, is not offered again.
  ASSERT_TRUE(Reconnect());
  RunSeconds(3.0);
  EXPECT_EQ(Coins(), kCoins);
  EXPECT_FALSE(AcquisitionShown());
  EXPECT_GT(GameManager::Instance()->TimeToNextWelcomeBonus(), 0.0f);
}

// The session's balance holds the bonus the popup gives back: a coin total the
// server sends while the popup is up waits for the collect.
TEST_F(BonusesJourneyTest, ACoinTotalSentWhileTheWelcomeBonusShowsWaitsForItsCollect) {
  UseSession(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return AcquisitionShown(); }, 1200));
  ASSERT_EQ(Coins(), kCoins - kBonus);
  req balance;
  balance.set_type(req::UserInfoUpdate);
  protocol::user_info_update& update = *balance.mutable_user_info_update_data();
  update.set_type(protocol::user_info_update::Coins);
  update.set_delta_amount(0);
  update.set_final_amount(static_cast<int32_t>(kCoins));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), balance));
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), kCoins - kBonus);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("AcquisitionFeedback/BG/ContinueButton")) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), kCoins);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());
}

TEST_F(BonusesJourneyTest, TheFirstSessionGiftIsOfferedOnTheIdleMainPageAndPaidOnce) {
  UseSession(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  ASSERT_FALSE(DynamicShown("UIDailyBonusPanel"));
  req trigger;
  trigger.set_type(req::TriggerDailyBonus);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), trigger));
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIDailyBonusPanel"); }, 1200));
  EXPECT_FALSE(GameManager::FirstSessionGiftAvailable);
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("UIDailyBonusPanel/Panel/Reward"), "250 coins");
  EXPECT_EQ(driver.TextOf("UIDailyBonusPanel/Panel/Title"), "Welcome gift!");
  const uint64_t before = Coins();
  ASSERT_TRUE(driver.Tap("UIDailyBonusPanel/Panel/CollectButton")) << driver.lastError();
  EXPECT_EQ(Coins(), before + 250);
  UIDynamic::UIDynamicManager::Instance()->ManageBackButton();
  EXPECT_EQ(Coins(), before + 250);
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIFeedbackMessage"); }, 600));
  EXPECT_FALSE(DynamicShown("UIDailyBonusPanel"));
  EXPECT_EQ(driver.TextOf("UIFeedbackMessage/BG/Title"), "Come back tomorrow!");
  EXPECT_EQ(Coins(), before + 250);
}

// The server credits the gift when it offers it, so a balance it sends while
// the panel is up already holds the gift: that balance waits for the collect,
// which must not count the gift a second time.
TEST_F(BonusesJourneyTest, ABalanceSentWhileTheGiftShowsWaitsForItsCollect) {
  UseSession(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  const uint64_t before = Coins();
  req trigger;
  trigger.set_type(req::TriggerDailyBonus);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), trigger));
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIDailyBonusPanel"); }, 1200));

  const uint64_t serverCoins = before + 250;
  req balance;
  balance.set_type(req::UserInfoUpdate);
  protocol::user_info_update& update = *balance.mutable_user_info_update_data();
  update.set_type(protocol::user_info_update::Coins);
  update.set_delta_amount(250);
  update.set_final_amount(static_cast<int32_t>(serverCoins));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), balance));
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), before);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIDailyBonusPanel/Panel/CollectButton")) << driver.lastError();
  RunSeconds(1.0);
  EXPECT_EQ(Coins(), serverCoins);
  EXPECT_TRUE(GameManager::userInfoUpdateDataDelayed.empty());

  // Paid: the next balance applies as it comes.
  update.set_final_amount(static_cast<int32_t>(serverCoins + 10));
  ASSERT_TRUE(peer_->Push(peer_->Connections(), balance));
  ASSERT_TRUE(RunUntil([serverCoins] { return Coins() == serverCoins + 10; }, 600));
}

}  // namespace bonuses_journey
