// The loopback server's rank skip takes from its wallet what the client takes
// from its own on a success, so the two balances still agree afterwards.

#include "testing/SeasonPassAnswers.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "testing/PlayerWallets.h"

namespace {

using freekick::testing::SeasonPassAnswers;
using freekick::testing::Wallet;
using protocol::req;

TEST(SeasonPassAnswersTest, ARankSkipIsPaidFromTheWalletOrRefusedWhenItCannotBe) {
  struct Case {
    int64_t cash;
    protocol::skip_rank_response::status_enum status;
    int64_t cashAfter;
    int32_t pointsAfter;
  };
  const Case cases[] = {
      {245, protocol::skip_rank_response::Success, 145, SeasonPassAnswers::kStartPoints + 150},
      {100, protocol::skip_rank_response::Success, 0, SeasonPassAnswers::kStartPoints + 150},
      {99, protocol::skip_rank_response::Failure, 99, SeasonPassAnswers::kStartPoints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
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
    EXPECT_EQ(replies[0].skip_rank_response_data().season_points(), static_cast<uint64_t>(c.pointsAfter));
    EXPECT_EQ(wallet.Cash(), c.cashAfter);
    EXPECT_EQ(wallet.Coins(), 500);
    EXPECT_EQ(season.Points(), c.pointsAfter);
  }
}

}  // namespace
