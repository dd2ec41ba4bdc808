// The loopback server's rank skip takes from its wallet what the client takes
// from its own on a success, so the two balances still agree afterwards; a
// season played weeks along pays rank 5's packaged prizes, the pass's being
// the season's first badge, held once and counted as the holdings count it.

#include "testing/SeasonPassAnswers.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "testing/PlayerHoldings.h"
#include "testing/PlayerWallets.h"

namespace {

using freekick::testing::SeasonPassAnswers;
using freekick::testing::Wallet;
using protocol::req;

// Each case sends one skip request and checks the reply, the shared wallet and the season's own
// points together, so a skip that charges without moving the points, or the reverse, fails.
TEST(SeasonPassAnswersTest, ARankSkipIsPaidFromTheWalletOrRefusedWhenItCannotBe) {
  struct Case {
    int64_t cash;
    protocol::skip_rank_response::status_enum status;
    int64_t cashAfter;
    int32_t pointsAfter;
  };
  // The three balances sit around the cost of 100: 245 leaves 145, exactly 100 is enough and
  // leaves 0, and 99 is refused with nothing taken. A paid skip goes from 260 points to 410.
  const Case cases[] = {
      {245, protocol::skip_rank_response::Success, 145, SeasonPassAnswers::kStartPoints + 150},
      {100, protocol::skip_rank_response::Success, 0, SeasonPassAnswers::kStartPoints + 150},
      {99, protocol::skip_rank_response::Failure, 99, SeasonPassAnswers::kStartPoints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    // Wallet and season are new for each case, so neither cash spent nor points gained carries
    // over. The wallet is declared first and so outlives the season that shares it.
    Wallet wallet(500, c.cash);
    SeasonPassAnswers season;
    season.UseWallet(wallet);
    req skip;
    skip.set_type(req::SeasonSkipRankRequest);
    std::vector<req> replies;
    ASSERT_TRUE(season.Answer(skip, replies));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].type(), req::SeasonSkipRankResponse);
    EXPECT_EQ(replies[0].skip_rank_response_data().status(), c.status);
    // A refused skip still reports the season's points, here the unchanged 260.
    EXPECT_EQ(replies[0].skip_rank_response_data().season_points(), static_cast<uint64_t>(c.pointsAfter));
    EXPECT_EQ(wallet.Cash(), c.cashAfter);
    EXPECT_EQ(wallet.Coins(), 500);
    EXPECT_EQ(season.Points(), c.pointsAfter);
  }
}

// Position 1 is sent on both tracks: the answers file a free claim under position 0 whatever it
// says, and a pass claim under the position given.
req ClaimOf(uint32_t rank, bool pass) {
  req claim;
  claim.set_type(req::SeasonPassPrizeRequest);
  protocol::season_pass_prize* prize = claim.mutable_season_pass_prize_request_data()->mutable_prize();
  prize->set_type(pass ? protocol::season_pass_prize::Premium : protocol::season_pass_prize::Free);
  prize->set_rank(rank);
  prize->set_position(1);
  return claim;
}

TEST(SeasonPassAnswersTest, ASeasonWeeksAlongHoldsThePassAndPaysRankFivesBadgeOnce) {
  Wallet wallet(1000, 50);
  SeasonPassAnswers season;
  season.UseWallet(wallet);
  season.PlayWeeksAlong();

  req status;
  status.set_type(req::SeasonPassRequest);
  std::vector<req> replies;
  ASSERT_TRUE(season.Answer(status, replies));
  ASSERT_EQ(replies.size(), 1u);
  // This refers into `replies`, so it must be read before the loop below clears them.
  const protocol::season_state& state = replies[0].season_pass_response_data().seasons(0);
  EXPECT_TRUE(state.premium_user());
  EXPECT_EQ(state.season_points(), static_cast<uint64_t>(SeasonPassAnswers::kWeeksAlongPoints));
  // Ranks 0 to 4 on both tracks.
  EXPECT_EQ(state.claimed_prizes_size(), 2 * SeasonPassAnswers::kBadgeRank);

  struct Claim {
    uint32_t rank;
    bool pass;
    protocol::season_pass_prize_response::status_enum status;
    int64_t coinsAfter;
    int32_t badgesAfter;
  };
  // The rows run in order against one season and wallet, so each expects what the earlier ones
  // left. 900 points give 1 + 800 / 150 = 6, and a rank must be below that to be claimed: 5 is
  // reached, 6 is not. Rank 5's free prize is claimed apart from its pass prize, so it still pays
  // after the badge.
  const Claim claims[] = {
      {5, true, protocol::season_pass_prize_response::Success, 1000, 1},
      // Held once: the second claim of it is refused and changes nothing.
      {5, true, protocol::season_pass_prize_response::NotEligible, 1000, 1},
      {5, false, protocol::season_pass_prize_response::Success, 1000 + SeasonPassAnswers::kBadgeRankCoins, 1},
      {4, true, protocol::season_pass_prize_response::NotEligible, 1400, 1},
      {6, true, protocol::season_pass_prize_response::NotEnoughPoints, 1400, 1},
  };
  freekick::testing::PlayerHoldings holdings;
  for (const Claim& c : claims) {
    SCOPED_TRACE(::testing::Message() << "rank " << c.rank << (c.pass ? " pass" : " free"));
    // Answer appends, so without this the first reply would still be the previous claim's.
    replies.clear();
    ASSERT_TRUE(season.Answer(ClaimOf(c.rank, c.pass), replies));
    ASSERT_EQ(replies.size(), 1u);
    const protocol::season_pass_prize_response& answer = replies[0].season_pass_prize_response_data();
    EXPECT_EQ(answer.status(), c.status);
    // Each claim resets the badge flag, so the refused repeat must read false although the badge
    // was paid just before.
    const bool badge = c.status == protocol::season_pass_prize_response::Success && c.pass;
    EXPECT_EQ(season.BadgePaid(), badge);
    if (badge) {
      ASSERT_EQ(answer.prizes_size(), 1);
      EXPECT_EQ(answer.prizes(0).type(), protocol::user_info_update::Product);
      EXPECT_EQ(answer.prizes(0).product_id(), SeasonPassAnswers::kBadgeId);
    }
    // Refused replies are observed too; they carry no prize, so the count must stay at 1.
    holdings.Observe("u-season", replies);
    EXPECT_EQ(holdings.Of("u-season", SeasonPassAnswers::kBadgeId), c.badgesAfter);
    EXPECT_EQ(wallet.Coins(), c.coinsAfter);
    // Rank 5 is odd, yet pays coins: its row is settled before the rule that gives odd ranks cash.
    EXPECT_EQ(wallet.Cash(), 50);
  }

  // A season not played along pays no pass prize, rank 5's badge among them.
  SeasonPassAnswers fresh;
  fresh.UseWallet(wallet);
  fresh.SetPremium(true);
  replies.clear();
  // Rank 1 is within reach of the starting 260 points (1 + 160 / 150 = 2), so the refusal is
  // NotEligible; rank 5 would be NotEnoughPoints.
  ASSERT_TRUE(fresh.Answer(ClaimOf(1, true), replies));
  EXPECT_EQ(replies[0].season_pass_prize_response_data().status(), protocol::season_pass_prize_response::NotEligible);
  EXPECT_FALSE(fresh.BadgePaid());
}

}  // namespace
