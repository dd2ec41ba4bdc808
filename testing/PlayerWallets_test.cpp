// The loopback servers' wallets: one per player, kept across sign-ins, and
// every answer counts from the wallet of the player it answers, so a prize's
// balance is the player's and not a balance the answers object started with.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "testing/LuckyShotAnswers.h"
#include "testing/PlayerWallets.h"
#include "testing/PurchaseAnswers.h"
#include "testing/SpinAnswers.h"
#include "testing/TrickshotsAnswers.h"

namespace {

using freekick::testing::AnsweringFor;
using freekick::testing::LuckyShotAnswers;
using freekick::testing::PlayerWallets;
using freekick::testing::PurchaseAnswers;
using freekick::testing::SpinAnswers;
using freekick::testing::TrickshotsAnswers;
using freekick::testing::Wallet;
using protocol::req;

req Spin() {
  req spin;
  spin.set_type(req::SpinRequest);
  return spin;
}

req Purchase(const std::string& id) {
  req purchase;
  purchase.set_type(req::PurchaseProductRequest);
  purchase.mutable_purchase_product_request_data()->set_purchase_id(id);
  return purchase;
}

// A catalogue of one coin pack sold for cash.
class PlayerWalletsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("wallets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "GameConfiguration.json") << R"({"gameConfig": {"purchasesList": [
        {"id": "coins_pack", "productType": "type_coins_small", "amount": 1000, "currency": "cash", "price": 5,
         "productId": 8000}]}})";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Catalogue() const { return (folder_ / "GameConfiguration.json").string(); }

  std::filesystem::path folder_;
};

TEST_F(PlayerWalletsTest, AWalletIsThePlayersAcrossConnectionsAndAnotherPlayerStartsAfresh) {
  PlayerWallets wallets(20000, 20);
  EXPECT_EQ(wallets.OfConnection(1), nullptr);
  Wallet& first = wallets.Identify(1, "u-ana");
  EXPECT_EQ(first.Add(Wallet::Currency::Coins, -300), 19700);
  EXPECT_FALSE(first.Spend(Wallet::Currency::Cash, 21));
  EXPECT_EQ(first.Cash(), 20);

  // Signed in again on a new connection: what the first session left.
  EXPECT_EQ(&wallets.Identify(7, "u-ana"), &first);
  EXPECT_EQ(wallets.OfConnection(7), &first);
  EXPECT_EQ(wallets.UserOf(7), "u-ana");
  EXPECT_EQ(first.Coins(), 19700);

  Wallet& other = wallets.Identify(2, "u-ben");
  EXPECT_NE(&other, &first);
  EXPECT_EQ(other.Coins(), 20000);
  EXPECT_EQ(other.Cash(), 20);
}

// A free spin once dropped a 20,000-coin player to 2,600: the wheel's answers
// counted from a wallet of their own. Answering for a player, every answer
// writes that player's balance after the change, and only that player's.
TEST_F(PlayerWalletsTest, AnswersCountFromTheWalletOfThePlayerTheyAnswer) {
  PlayerWallets wallets(20000, 20);
  Wallet& ana = wallets.Identify(1, "u-ana");
  Wallet& ben = wallets.Identify(2, "u-ben");
  SpinAnswers spins("", 2500, 20);
  PurchaseAnswers purchases(Catalogue(), 2500, 20);
  TrickshotsAnswers trickshots;
  std::vector<req> replies;
  {
    const AnsweringFor answering(&ana);
    ASSERT_TRUE(spins.Answer(Spin(), replies));
    ASSERT_TRUE(purchases.Answer(Purchase("coins_pack"), replies));
    ASSERT_TRUE(trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies));
  }
  ASSERT_EQ(replies.size(), 3u);
  const protocol::user_info_update& prize = replies[0].spin_response_data().prize();
  EXPECT_EQ(prize.type(), protocol::user_info_update::Coins);
  EXPECT_EQ(prize.delta_amount(), 100);
  EXPECT_EQ(prize.final_amount(), 20100);

  const auto& bought = replies[1].purchase_product_response_data();
  ASSERT_EQ(bought.result(), protocol::purchase_product_result::Success);
  ASSERT_EQ(bought.product_updates_size(), 2);
  EXPECT_EQ(bought.product_updates(0).type(), protocol::user_info_update::Cash);
  EXPECT_EQ(bought.product_updates(0).final_amount(), 15);
  EXPECT_EQ(bought.product_updates(1).type(), protocol::user_info_update::Coins);
  EXPECT_EQ(bought.product_updates(1).final_amount(), 21100);

  // The ticket's 10 cash come out of the same 15.
  const auto& ticket = replies[2].purchase_product_response_data();
  ASSERT_EQ(ticket.result(), protocol::purchase_product_result::Success);
  EXPECT_EQ(ticket.product_updates(1).final_amount(), 5);

  EXPECT_EQ(ana.Coins(), 21100);
  EXPECT_EQ(ana.Cash(), 5);
  EXPECT_EQ(ben.Coins(), 20000);
  EXPECT_EQ(ben.Cash(), 20);
  // Outside a player's answer the objects' own wallets are as they began.
  EXPECT_EQ(spins.Coins(), 2500);
  EXPECT_EQ(purchases.Cash(), 20);

  // Ben's cash too is his own: the second ticket is refused for Ana, sold to Ben.
  replies.clear();
  {
    const AnsweringFor answering(&ana);
    trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies);
  }
  {
    const AnsweringFor answering(&ben);
    trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies);
  }
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].purchase_product_response_data().result(), protocol::purchase_product_result::InsufficientFunds);
  EXPECT_EQ(replies[1].purchase_product_response_data().result(), protocol::purchase_product_result::Success);
  EXPECT_EQ(ana.Cash(), 5);
  EXPECT_EQ(ben.Cash(), 10);
}

// A fixture's answers objects counting from one wallet: a price one takes is
// gone for the other, and each reader shows the one balance.
TEST_F(PlayerWalletsTest, AnswersSharingAWalletSeeEachOthersChanges) {
  Wallet shared(0, 12);
  PurchaseAnswers purchases(Catalogue(), 0, 0);
  TrickshotsAnswers trickshots;
  purchases.UseWallet(shared);
  trickshots.UseWallet(shared);
  std::vector<req> replies;
  trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies);
  purchases.Answer(Purchase("coins_pack"), replies);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].purchase_product_response_data().result(), protocol::purchase_product_result::Success);
  EXPECT_EQ(replies[1].purchase_product_response_data().result(), protocol::purchase_product_result::InsufficientFunds);
  EXPECT_EQ(purchases.Cash(), 2);
  EXPECT_EQ(trickshots.Cash(), 2);
  EXPECT_EQ(purchases.Coins(), 0);
}

}  // namespace

namespace {

req TrackClaim(uint32_t rank) {
  req claim;
  claim.set_type(req::StreetsoccerRewardTrackPrizeRequest);
  protocol::streetsoccer_reward_track_prize* prize =
      claim.mutable_streetsoccer_reward_track_prize_request_data()->mutable_prize();
  prize->set_type(protocol::streetsoccer_reward_track_prize::Free);
  prize->set_rank(rank);
  prize->set_position(1);
  return claim;
}

}  // namespace

// Weekly tickets: a claim pays one ticket and ends the week, so the same
// rank's claim next week pays the same ticket again, for real; a ticket spent
// between leaves the two answers alike, each its own claim's. The totals
// count the tickets bought, won and spent.
TEST(TrickshotsWeeklyTicketsTest, TheSameRankPaysTheSameTicketAgainNextWeek) {
  TrickshotsAnswers trickshots;
  trickshots.weeklyTickets = true;
  Wallet wallet(0, 20);
  const AnsweringFor answering(&wallet);
  std::vector<req> replies;
  req consume;
  consume.set_type(req::StreetsoccerConsumeRequest);
  ASSERT_TRUE(trickshots.Answer(consume, replies));  // the free entry
  ASSERT_TRUE(trickshots.Answer(TrackClaim(1), replies));
  ASSERT_TRUE(trickshots.Answer(consume, replies));  // the ticket won
  ASSERT_TRUE(trickshots.Answer(TrackClaim(1), replies));
  ASSERT_TRUE(trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies));
  ASSERT_EQ(replies.size(), 3u) << "a consume has no answer";
  for (size_t week = 0; week < 2; ++week) {
    const auto& paid = replies[week].streetsoccer_reward_track_prize_response_data();
    ASSERT_EQ(paid.status(), protocol::streetsoccer_reward_track_prize_response::Success) << "week " << week;
    ASSERT_EQ(paid.prizes_size(), 1);
    EXPECT_EQ(paid.prizes(0).product_id(), TrickshotsAnswers::kTicketProductId);
    EXPECT_EQ(paid.prizes(0).delta_amount(), 1);
    EXPECT_EQ(paid.prizes(0).final_amount(), 1) << "week " << week;
  }
  EXPECT_EQ(replies[0].SerializeAsString(), replies[1].SerializeAsString()) << "alike, each a claim of its own week";
  EXPECT_EQ(trickshots.WeeksOver(), 2);
  EXPECT_EQ(wallet.Coins(), 0) << "tickets instead of coins";
  const auto& bought = replies[2].purchase_product_response_data();
  ASSERT_EQ(bought.result(), protocol::purchase_product_result::Success);
  EXPECT_EQ(bought.product_updates(0).final_amount(), 2) << "the ticket won and not spent, and the one bought";
  EXPECT_EQ(trickshots.TicketsHeld(), 2);
}

namespace {

req Scores(std::vector<uint32_t> scores) {
  req run;
  run.set_type(req::StreetsoccerScoreRequest);
  for (uint32_t score : scores) run.mutable_streetsoccer_score_request_data()->add_streetsoccer_score_data()->set_score(score);
  return run;
}

// The track is each player's: another player's run neither adds to it nor
// claims its ranks, and the player finds it as it was at a later sign-in.
TEST(TrickshotsTrackTest, EachPlayersTrackKeepsItsOwnPointsAndClaims) {
  TrickshotsAnswers trickshots;
  Wallet first(0, 20), second(0, 20);
  std::vector<req> replies;
  {
    const AnsweringFor answering(&first);
    ASSERT_TRUE(trickshots.Answer(Scores({30, 12}), replies));
    ASSERT_TRUE(trickshots.Answer(TrackClaim(1), replies));
  }
  {
    const AnsweringFor answering(&second);
    ASSERT_TRUE(trickshots.Answer(Scores({5}), replies));
    ASSERT_TRUE(trickshots.Answer(TrackClaim(1), replies));
    EXPECT_EQ(trickshots.Points(), 5u);
  }
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[0].streetsoccer_score_response_data().state().points(), 42u);
  EXPECT_EQ(replies[2].streetsoccer_score_response_data().state().points(), 5u);
  EXPECT_EQ(replies[3].streetsoccer_reward_track_prize_response_data().status(),
            protocol::streetsoccer_reward_track_prize_response::Success)
      << "the first player's claim is not the second's";
  const AnsweringFor again(&first);
  req status;
  status.set_type(req::StreetsoccerRewardTrackRequest);
  ASSERT_TRUE(trickshots.Answer(status, replies));
  const auto& state = replies.back().streetsoccer_reward_track_response_data().state();
  EXPECT_EQ(state.points(), 42u);
  ASSERT_EQ(state.claimed_prizes_size(), 1);
  EXPECT_EQ(state.claimed_prizes(0).rank(), 1u);
}


// The tickets and the free entry are each player's too: another player's
// purchase and runs neither add to them nor spend them, and a later session's
// schedule carries the player's own free entry, spent until its cooldown ends.
TEST(TrickshotsTrackTest, EachPlayersTicketsAndFreeEntryAreTheirOwn) {
  TrickshotsAnswers trickshots;
  Wallet first(0, 20), second(0, 20);
  std::vector<req> replies;
  req consume;
  consume.set_type(req::StreetsoccerConsumeRequest);
  {
    const AnsweringFor answering(&first);
    ASSERT_TRUE(trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies));
    ASSERT_TRUE(trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies));
    ASSERT_TRUE(trickshots.Answer(consume, replies));  // the free entry
    ASSERT_TRUE(trickshots.Answer(consume, replies));  // a ticket
    EXPECT_EQ(trickshots.TicketsHeld(), 1);
    EXPECT_EQ(trickshots.Schedule().secs_until_next_free_attempt(), trickshots.freeEntryCooldownSeconds);
  }
  {
    // A run's answer tells the free entry as the server counts it: spent for the first, not for the second.
    const AnsweringFor answering(&first);
    std::vector<req> scored;
    ASSERT_TRUE(trickshots.Answer(Scores({5}), scored));
    EXPECT_EQ(scored.back().streetsoccer_score_response_data().secs_until_next_free_attempt(),
              trickshots.freeEntryCooldownSeconds);
    const AnsweringFor other(&second);
    ASSERT_TRUE(trickshots.Answer(Scores({5}), scored));
    EXPECT_EQ(scored.back().streetsoccer_score_response_data().secs_until_next_free_attempt(), 0);
  }
  {
    const AnsweringFor answering(&second);
    EXPECT_EQ(trickshots.TicketsHeld(), 0) << "the first player's tickets are not the second's";
    EXPECT_EQ(trickshots.Schedule().secs_until_next_free_attempt(), 0) << "nor is the free entry spent";
    ASSERT_TRUE(trickshots.Answer(Purchase(TrickshotsAnswers::kTicketPurchaseId), replies));
    ASSERT_TRUE(trickshots.Answer(consume, replies));  // the second's free entry
    EXPECT_EQ(trickshots.TicketsHeld(), 1);
    EXPECT_EQ(trickshots.TicketsSold(), 1);
  }
  ASSERT_EQ(replies.size(), 3u) << "a consume has no answer";
  EXPECT_EQ(replies[1].purchase_product_response_data().product_updates(0).final_amount(), 2);
  EXPECT_EQ(replies[2].purchase_product_response_data().product_updates(0).final_amount(), 1)
      << "the second player's first ticket";
  const AnsweringFor again(&first);
  EXPECT_EQ(trickshots.TicketsHeld(), 1);
  EXPECT_EQ(trickshots.TicketsSold(), 2);
  // The cooldown over, the free entry is ready again and the next run spends it, not the ticket.
  trickshots.freeEntryCooldownSeconds = 0;
  EXPECT_EQ(trickshots.Schedule().secs_until_next_free_attempt(), 0);
  ASSERT_TRUE(trickshots.Answer(consume, replies));
  EXPECT_EQ(trickshots.TicketsHeld(), 1);
}


// The lucky shot's progress is each player's: another player's kicks neither
// spend the free shot nor take the circles, and a later status of the player
// carries what the player's own kicks left.
TEST(LuckyShotProgressTest, EachPlayersCirclesAndFreeShotAreTheirOwn) {
  LuckyShotAnswers lucky(1, 1, 3);
  Wallet first(0, 20), second(0, 20);
  std::vector<req> replies;
  const auto kick = [](int32_t circle) {
    req result;
    result.set_type(req::MinigameResult);
    result.mutable_minigame_result_data()->set_result(circle);
    return result;
  };
  const auto won = [](const protocol::lucky_shot& status) {
    return std::vector<int32_t>(status.already_won().begin(), status.already_won().end());
  };
  {
    const AnsweringFor answering(&first);
    ASSERT_TRUE(lucky.Answer(kick(0), replies));  // the free shot
    ASSERT_TRUE(lucky.Answer(kick(2), replies));
    EXPECT_EQ(won(lucky.Status()), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_GT(lucky.Status().secs_until_next_free_lucky_shot(), 0);
  }
  {
    const AnsweringFor answering(&second);
    EXPECT_EQ(won(lucky.Status()), (std::vector<int32_t>{0, 0, 0})) << "the first player's circles are not the second's";
    EXPECT_EQ(lucky.Status().secs_until_next_free_lucky_shot(), 0) << "nor is the free shot spent";
    ASSERT_TRUE(lucky.Answer(kick(0), replies));
    ASSERT_TRUE(lucky.Answer(kick(2), replies));
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[3].minigame_response_data().result(), protocol::minigame_response::Success)
        << "the circle the first player took is still the second's to win";
  }
  const AnsweringFor again(&first);
  EXPECT_EQ(won(lucky.Status()), (std::vector<int32_t>{1, 0, 1}));
}

}  // namespace
