/*
 * Drives the rank track through status answers, star updates and claims, with the server and the
 * clock replaced by hooks that the fixture binds. Requests land in a list instead of going out,
 * and the test then hands the handler the answer it wants. All tests but the sheet test first load
 * a six-row table, because ranks and prize states come from the rows and the stars together.
 * Results are read back through queries, recorded events and the player's coins.
 */
#include "career/core/CareerRanksHandler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "testing/career/CareerTestFixture.h"

namespace career_ranks_test {

using Status = CareerRanksHandler::ItemDataStatus;
using Prize = CareerRanksHandler::PrizeType;
using protocol::career_reward_track_prize;
using protocol::career_reward_track_prize_response;
using protocol::career_reward_track_response;

class RanksTest : public career_test::CareerTest {
 protected:
  // The base set-up comes first, because ranks() reaches the handler through the inherited career
  // pointer. The hooks object is static, so each test binds it again to lambdas that capture its
  // own fixture.
  void SetUp() override {
    CareerTest::SetUp();
    CareerRanksHandler::hooks().send = [this](const protocol::req& r) {
      sent.push_back(r);
      return true;
    };
    CareerRanksHandler::hooks().now = [this] { return clock; };
    CareerRanksHandler::hooks().rankUpReport = [this](int32_t rank, const std::string& kind, int32_t prizeRank) {
      reports.push_back(std::to_string(rank) + " " + kind + " " + std::to_string(prizeRank));
    };
    CareerRanksHandler::hooks().onClaimPrizeStartCollect = [this](bool cash) { collected.push_back(cash); };
    ranks().OnCareerRanksStatusChanged.Subscribe([this] { ++changed; });
  }
  CareerRanksHandler& ranks() { return career->careerRanksHandler(); }

  // Ranks 0..5 at 0, 10, 25, 45, 70, 100 stars; coins for each, rank 5 the last.
  void SixRanks(bool withMax = true) {
    std::vector<CareerRanksHandler::CareerProgressionData> rows;
    const int32_t stars[] = {0, 10, 25, 45, 70, 100};
    // The values follow the struct's field order. Rank r pays 100 * (r + 1) coins as its free
    // prize, so 200 at rank 1 and 600 at rank 5.
    for (int32_t r = 0; r < 6; ++r) rows.push_back({r, stars[r], 8000, 100 * (r + 1), "", 8001, 5, "", withMax && r == 5});
    ranks().SetRankTable(rows);
  }

  // Leaves the answer's status field unset; in a claimed pair, true means free and false premium.
  // In a test body Status(...) calls this helper while Status::CLAIMED still names the enum alias,
  // because C++ ignores functions when it looks up a name before ::.
  static career_reward_track_response Status(uint64_t points, std::vector<std::pair<int32_t, bool>> claimed = {},
                                             bool premium = false) {
    career_reward_track_response answer;
    answer.mutable_state()->set_points(points);
    answer.mutable_state()->set_premium_user(premium);
    for (const auto& [rank, free] : claimed) {
      career_reward_track_prize* p = answer.mutable_state()->add_claimed_prizes();
      p->set_rank(static_cast<uint32_t>(rank));
      p->set_type(free ? career_reward_track_prize::Free : career_reward_track_prize::Premium);
      p->set_position(1);
    }
    return answer;
  }

  // The answer names a currency and an amount but no rank, so the handler has to remember which
  // rank it asked for.
  static career_reward_track_prize_response Paid(protocol::user_info_update::type_enum type, int32_t amount) {
    career_reward_track_prize_response answer;
    answer.set_status(career_reward_track_prize_response::Success);
    protocol::user_info_update* prize = answer.add_prizes();
    prize->set_type(type);
    prize->set_delta_amount(amount);
    return answer;
  }

  std::vector<protocol::req> sent;
  std::vector<std::string> reports;
  std::vector<bool> collected;
  double clock = 100;
  int changed = 0;
};

// The current rank is the first row whose threshold is above the stars: 24 stars pass 0 and 10 but
// not 25, which gives rank 2, while exactly 25 gives rank 3. At 100 no row is left, so the rank
// becomes 6, one past the last row.
TEST_F(RanksTest, TheRankIsTheFirstNotReachedAndEqualStarsReachIt) {
  SixRanks();
  struct Case {
    uint64_t stars;
    int32_t rank;
    int32_t toNext;
  };
  for (const Case& c : std::vector<Case>{{0, 1, 10}, {10, 2, 25}, {24, 2, 25}, {25, 3, 45}, {99, 5, 100}, {100, 6, 100}}) {
    SCOPED_TRACE(c.stars);
    ranks().OnCareerRankStatusReceived(Status(c.stars));
    EXPECT_EQ(ranks().GetCurrentRank(), c.rank);
    EXPECT_EQ(ranks().GetStarsToNextRank(), c.toNext);
  }
  // At 100 the last rank's prize is claimable: the track is complete.
  EXPECT_TRUE(ranks().IsCareerRankCompleted());
  EXPECT_EQ(ranks().GetMaxNumberOfStars(), 100);
  ranks().OnCareerRankStatusReceived(Status(70));
  EXPECT_FALSE(ranks().IsCareerRankCompleted());
  EXPECT_EQ(ranks().GetMaxNumberOfStars(), 500);
  EXPECT_EQ(changed, 7);
}

TEST_F(RanksTest, WithoutAMaxRowEveryThresholdReachedKeepsTheRankAndMissingRowsAnswerSafely) {
  SixRanks(false);
  ranks().OnCareerRankStatusReceived(Status(1000));
  // 1000 stars pass all six thresholds, yet without a max row the rank is 0 and not 6.
  EXPECT_EQ(ranks().GetCurrentRank(), 0);
  ranks().SetRankTable({});
  EXPECT_EQ(ranks().GetStarsToNextRank(), -1);
  EXPECT_EQ(ranks().GetMaxNumberOfStars(), 500);
  EXPECT_EQ(ranks().GetFreePrizeAmount(3), -1);
  EXPECT_EQ(ranks().GetFreePrizeStatus(3), Status::LOCKED);
}

TEST_F(RanksTest, TheStatusAnswerDecidesTheStoredStatusAndItsPrizeStates) {
  SixRanks();
  // No status field reads as Success; a total past 32 bits is held, not wrapped.
  ranks().OnCareerRankStatusReceived(Status(0x1'0000'0005ull, {{0, true}, {1, false}}));
  ASSERT_TRUE(ranks().HasStatus());
  // Cut to 32 bits the total would be 5 stars and rank 1. Held at the int32_t maximum it passes
  // every threshold, hence rank 6.
  EXPECT_EQ(ranks().GetCurrentStars(), 2147483647);
  EXPECT_EQ(ranks().GetCurrentRank(), 6);
  EXPECT_EQ(ranks().GetFreePrizeStatus(0), Status::CLAIMED);
  // A premium claim never makes the free prize claimed.
  EXPECT_EQ(ranks().GetFreePrizeStatus(1), Status::CLAIMABLE);
  EXPECT_EQ(ranks().GetItemStatus(1, Prize::PREMIUM), Status::LOCKED);  // not a premium player
  EXPECT_TRUE(ranks().HasFreeClaimablePrize());
  EXPECT_EQ(ranks().GetFirstRankWithPrizeOrLast(), 1);

  career_reward_track_response refused = Status(50);
  refused.set_status(career_reward_track_response::NotEligible);
  const int before = changed;
  // A refusal drops the status stored before it, ignores its own 50 stars and raises no event.
  ranks().OnCareerRankStatusReceived(refused);
  EXPECT_FALSE(ranks().HasStatus());
  EXPECT_EQ(changed, before);
}

TEST_F(RanksTest, NewStarsThatJumpTwoRanksGiveOneRankUpAndNoStatusMeansNothing) {
  SixRanks();
  ranks().UpdateTotalStarsCount(50);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(ranks().GetCurrentRank(), 1);
  ranks().OnCareerRankStatusReceived(Status(5));
  // Going from 5 to 30 stars passes the thresholds 10 and 25 in one step, so there is a single
  // report and both prizes become claimable. Rank 3 needs 45 stars, so its prize stays locked
  // although it is the current rank.
  ranks().UpdateTotalStarsCount(30);
  EXPECT_EQ(ranks().GetCurrentRank(), 3);
  EXPECT_TRUE(ranks().RankUp);
  EXPECT_EQ(reports, (std::vector<std::string>{"3 free 1"}));
  EXPECT_EQ(ranks().GetFreePrizeStatus(1), Status::CLAIMABLE);
  EXPECT_EQ(ranks().GetFreePrizeStatus(2), Status::CLAIMABLE);
  EXPECT_EQ(ranks().GetFreePrizeStatus(3), Status::LOCKED);
  ranks().UpdateTotalStarsCount(31);  // no new rank
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(changed, 3);
}

TEST_F(RanksTest, AKnownStatusIsAnsweredAtOnceOtherwiseItIsAskedForAndNeverWithTheTrackOff) {
  SixRanks();
  ranks().RequestCareerRankStatus(false);
  EXPECT_TRUE(sent.empty());
  ranks().RequestCareerRankStatus(true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), protocol::req::CareerRewardTrackRequest);
  ranks().OnCareerRankStatusReceived(Status(0));
  const int before = changed;
  // With a status stored, listeners hear an event at once and no request goes out, until
  // ResetServerStatus drops that status.
  ranks().RequestCareerRankStatus(true);
  EXPECT_EQ(changed, before + 1);
  EXPECT_EQ(sent.size(), 1u);
  ranks().ResetServerStatus();
  ranks().RequestCareerRankStatus(true);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(RanksTest, OneClaimAtATimeItsAnswerLandsOnItsRankAndPaysTheCoins) {
  SixRanks();
  ranks().OnCareerRankStatusReceived(Status(30));
  std::vector<int32_t> claimedRanks;
  ranks().OnCareerPrizeClaimed.Subscribe([&](const CareerRanksHandler::ClaimedPrize& p) { claimedRanks.push_back(p.rank); });
  const uint64_t coins = player->userData.softCurrency;
  ASSERT_TRUE(ranks().ClaimPrizeRequest(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), protocol::req::CareerRewardTrackPrizeRequest);
  EXPECT_EQ(sent[0].career_reward_track_prize_request_data().prize().rank(), 1u);
  EXPECT_EQ(sent[0].career_reward_track_prize_request_data().prize().type(), career_reward_track_prize::Free);
  // A second tap a second later waits for the first answer.
  clock += 1;
  EXPECT_FALSE(ranks().ClaimPrizeRequest(2));
  EXPECT_EQ(sent.size(), 1u);
  ranks().ReceiveClaimPrizeResponse(Paid(protocol::user_info_update::Coins, 200));
  // The rank kept from the accepted request decides where the answer lands. Had the refused tap
  // replaced it, rank 2 would be marked here instead of rank 1.
  EXPECT_EQ(claimedRanks, (std::vector<int32_t>{1}));
  EXPECT_EQ(ranks().GetFreePrizeStatus(1), Status::CLAIMED);
  EXPECT_EQ(ranks().GetFreePrizeStatus(2), Status::CLAIMABLE);
  EXPECT_EQ(player->userData.softCurrency, coins + 200);
  EXPECT_EQ(collected, (std::vector<bool>{false}));
  EXPECT_TRUE(ranks().ClaimPrizeRequest(2));
  ranks().ReceiveClaimPrizeResponse(Paid(protocol::user_info_update::Cash, 3));
  // The row for rank 2 lists 300 coins, but the answer says 3 cash, and the currency flight
  // follows the answer.
  EXPECT_EQ(collected, (std::vector<bool>{false, true}));
  EXPECT_EQ(claimedRanks, (std::vector<int32_t>{1, 2}));
}

TEST_F(RanksTest, AnUnansweredClaimFreesTheSlotAfterItsTimeAndRefusalsOrEmptyAnswersPayNothing) {
  SixRanks();
  ranks().OnCareerRankStatusReceived(Status(30));
  ASSERT_TRUE(ranks().ClaimPrizeRequest(1));
  // The wait is 10 seconds by default and 10.1 have now passed, so rank 1 no longer blocks rank 2.
  clock += ranks().claimAnswerTimeoutSeconds + 0.1;
  EXPECT_FALSE(ranks().ClaimPending());
  ASSERT_TRUE(ranks().ClaimPrizeRequest(2));
  EXPECT_EQ(ranks().PendingClaimRank(), 2);

  career_reward_track_prize_response refused;
  refused.set_status(career_reward_track_prize_response::AlreadyClaimed);
  ranks().ReceiveClaimPrizeResponse(refused);
  EXPECT_EQ(ranks().PendingClaimRank(), -1);
  EXPECT_EQ(ranks().GetFreePrizeStatus(2), Status::CLAIMABLE);

  const uint64_t coins = player->userData.softCurrency;
  ASSERT_TRUE(ranks().ClaimPrizeRequest(2));
  career_reward_track_prize_response empty;
  empty.set_status(career_reward_track_prize_response::Success);
  ranks().ReceiveClaimPrizeResponse(empty);
  // A success without prizes still marks the rank claimed, but adds no coins and starts no flight.
  EXPECT_EQ(ranks().GetFreePrizeStatus(2), Status::CLAIMED);
  EXPECT_EQ(player->userData.softCurrency, coins);
  EXPECT_TRUE(collected.empty());
}

TEST_F(RanksTest, TheSheetIsReadInOrderWithinTheClientsVersions) {
  // The second and third rows fall outside the client's version range, through a maximum of -1 and
  // a minimum of 99999999. That leaves one row for rank 1, the one with 12 stars.
  Load(R"({"careerRanks": [
    {"rank": 0, "points": 0, "freePrize": 8000, "freeAmount": 50},
    {"rank": 1, "points": 10, "freePrize": 8001, "freeAmount": 2, "maxClientVersion": -1},
    {"rank": 2, "points": 20, "freePrize": 3001, "freeAmount": 1, "minClientVersion": 99999999},
    {"rank": 1, "points": 12, "freePrize": 8001, "freeAmount": 3, "isMaxRank": true}]})");
  ranks().OnConfigFileReady();
  const auto& table = ranks().RankTable();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].first, 0);
  EXPECT_EQ(table[1].first, 1);
  EXPECT_EQ(table[1].second.requiredStars, 12);
  EXPECT_TRUE(table[1].second.isMaxRank);
  EXPECT_EQ(ranks().GetFreePrizeAmount(0), 50);
}

}  // namespace career_ranks_test
