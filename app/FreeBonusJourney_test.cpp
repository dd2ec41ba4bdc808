// The free bonuses through the app's own start-up: the game controller reads
// the free-coins bonus and the weekly competition that the session state
// brought (through the connection), on the device's clock, and a daily spin
// bought with the wheel open asks the loopback server for its spin.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "config/records/ProductData.h"
#include "persistence/PlayerData.h"
#include "testing/ClientFixture.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

// The bonus is given to the client as time already elapsed: 3600 - 60 = 3540 seconds since the
// last one, which leaves 60 to wait. That wait is short enough for a test to run through.
constexpr int32_t kBonusInterval = 3600;
constexpr int32_t kBonusDueIn = 60;
constexpr int32_t kBonusAmount = 900;
constexpr uint32_t kCompetitionLeft = 7200;

// Both tests share this scripted session. SetUp only prepares the peer; each test calls
// StartClient itself, so the session state and the responder are in place before the client
// starts.
class FreeBonusJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    protocol::session_state& data = *session.mutable_session_state_data();
    // This assignment replaces the whole message, so the bonus and competition fields must be set
    // after it or they would be lost. The data reference points into session, so the edits reach
    // SetSessionState below.
    data = freekick::testing::CompleteSessionState();
    data.mutable_free_coins_bonus()->set_interval_in_secs(kBonusInterval);
    data.mutable_free_coins_bonus()->set_secs_since_last(kBonusInterval - kBonusDueIn);
    data.mutable_free_coins_bonus()->set_delta_amount(kBonusAmount);
    data.set_seconds_to_competition_end(kCompetitionLeft);
    data.set_competition_id(42);
    peer_->SetSessionState(session);
    // The player's user info, and purchases granted.
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      // Only these two request types get a reply here; for any other, including SpinRequest, the
      // lambda adds nothing.
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      } else if (request.type() == req::PurchaseProductRequest) {
        req reply;
        reply.set_type(req::PurchaseProductResponse);
        // The reply echoes the purchase id of the request, so it names the product that was asked
        // for.
        reply.mutable_purchase_product_response_data()->set_purchase_id(
            request.purchase_product_request_data().purchase_id());
        reply.mutable_purchase_product_response_data()->set_result(protocol::purchase_product_result::Success);
        replies.push_back(reply);
      }
    });
  }
};

TEST_F(FreeBonusJourneyTest, TheFreeCoinsBonusIsReadyOnceItsTimeHasPassedOnTheDevicesClock) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  const GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);

  // Some of the 60 seconds may have passed during start-up, so the actual remainder is read once
  // and later steps are measured from it. With left at 59.6, the competition is expected at 7200 -
  // 0.4 = 7199.6.
  const float left = game->TimeToNextFreeCoinsBonus();
  EXPECT_NEAR(left, kBonusDueIn, 1.0f);
  EXPECT_FALSE(game->IsFreeCoinsBonusReady(true));
  // The server's amount, above the configured one.
  EXPECT_EQ(game->FreeCoinsBonusAmount(), kBonusAmount);
  // The weekly competition's countdown runs on the same clock.
  EXPECT_NEAR(game->TimeToNextCompetition(), kCompetitionLeft - (kBonusDueIn - left), 1.0f);
  EXPECT_EQ(GameManager::Services().Competition().competitionId, 42);

  // The two runs straddle the due moment: with left at 59.6, the first stops after 59.1 seconds,
  // half a second early, and the second ends half a second past it.
  RunSeconds(left - 0.5);
  EXPECT_FALSE(game->IsFreeCoinsBonusReady(true));
  EXPECT_GT(game->TimeToNextFreeCoinsBonus(), 0.0f);
  RunSeconds(1.0);
  EXPECT_TRUE(game->IsFreeCoinsBonusReady(true));
  // The remaining time goes below zero once the bonus is due; it is not held at zero.
  EXPECT_LT(game->TimeToNextFreeCoinsBonus(), 0.0f);
  EXPECT_NEAR(game->TimeToNextCompetition(), kCompetitionLeft - kBonusDueIn, 1.5f);
}

TEST_F(FreeBonusJourneyTest, ADailySpinBoughtWithTheWheelOpenAsksTheServerForItsSpin) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  GameManager* game = GameManager::Instance();
  PlayerData* player = PlayerData::Instance();
  ConfigurationManager* config = ParsedConfiguration();
  ASSERT_TRUE(game != nullptr && player != nullptr && config != nullptr);
  // The catalogue the server's configuration sells the spin in.
  auto spin = std::make_shared<ProductData>();
  spin->id = "product_daily_spin_0";
  spin->productId = 99990;
  spin->productType = "type_daily_spin";
  spin->currency = "coins";
  spin->price = 100;
  spin->amount = 1;
  spin->purchaseType = "coins_purchase";
  // The dictionary key must equal the id passed to BuyProductByPurchaseId below.
  config->productsDictionary.Add(spin->id, spin);
  // The balance of 1000 covers the price of 100.
  player->userData.softCurrency = 1000;
  const int32_t spinsBefore = player->dailySpinOwned;

  // The wheel has to be showing before the purchase, as that is the case under test; one frame is
  // stepped before checking it.
  UIRoot::ShowWheelPanel();
  Step(kFrame);
  ASSERT_TRUE(UIRoot::Instance()->wheelPanel->activeInHierarchy());
  game->BuyProductByPurchaseId(spin->id, 0, 0.0f);
  ASSERT_TRUE(peer_->WaitForCountOf(req::PurchaseProductRequest, 1));
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::SpinRequest) > 0; }, 600));
  EXPECT_EQ(peer_->CountOf(req::SpinRequest), 1u);
  // Compared with the count taken before the purchase, so the test does not depend on how many
  // spins the session brought.
  EXPECT_EQ(player->dailySpinOwned, spinsBefore + 1);
  EXPECT_FALSE(game->IsPurchasePending());
}

}  // namespace
