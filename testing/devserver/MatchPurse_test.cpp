// A match against the computer moves the player's wallet at the dev server as
// the client books it: the tier's fee at the start, its pot to a winner.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/devserver/MatchPurse.h"

namespace {

using freekick::testing::MatchPurse;
using freekick::testing::Wallet;

// The career stage is written even at its default of -1, which the cases use for a match outside
// the career.
protocol::bot_match_end End(int32_t tier, int32_t wins, int32_t pot, bool quit = false, int32_t stage = -1) {
  protocol::bot_match_end end;
  end.set_tier_id(tier);
  end.set_player_wins(wins);
  end.set_pot(pot);
  end.set_quit_requested(quit);
  end.set_career_stage(stage);
  return end;
}

TEST(MatchPurseTest, TheFeeLeavesAtTheStartAndTheTaxedPrizeComesToAWinner) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "match-purse-test.json";
  // The temporary stream closes at the end of this statement, so the JSON is on disk before the
  // purse opens it. Ids and fees appear both bare and wrapped in "_value", so both shapes get
  // read.
  std::ofstream(file) << R"({"gameConfig": {"playerMatchesList": [
      {"id": {"_value": 1}, "price": 150, "prize": 270, "taxes": 10},
      {"id": 2, "price": 250, "feeAlternatives": {"name": "tier_fees", "default": 300, "high": 400},
       "prize": 450, "taxes": 10}],
      "careerStagesList": [{"id": 101, "customFee": {"_value": 20}}, {"id": 102, "customFee": 0}]}})";
  const MatchPurse purse(file.string());
  // Removing the file before any match is booked means the purse must have loaded all it needs
  // while it was constructed.
  std::filesystem::remove(file);

  struct Case {
    const char* what;
    int32_t tier;
    protocol::bot_match_end end;
    int64_t coinsAfter;
    // Goes to Start and picks the fee; the stage inside end is separate and bears on the payout.
    int32_t stage = -1;
  };
  // Tier 1 pays 270 less 10%, so 243, whatever pot is reported (999 in the first row). Tier 2
  // charges its default 300, not the 250 price, and pays 450 - 45 = 405.
  const Case cases[] = {
      {"a won match pays the prize less its taxes", 1, End(1, 1, 999), 1000 - 150 + 243},
      {"a lost match keeps the fee", 1, End(1, 0, 243), 1000 - 150},
      {"a quit match pays nothing", 1, End(1, 1, 243, true), 1000 - 150},
      {"alternatives take their default", 2, End(2, 1, 405), 1000 - 300 + 405},
      {"a career stage pays the pot it reports", 1, End(1, 3, 500, false, 4), 1000 - 150 + 500},
      {"an unknown tier costs nothing and pays what is reported", 9, End(9, 1, 80), 1000 + 80},
      {"a stage with a fee of its own costs that fee, tier or not", 0, End(0, 0, 0, false, 101), 1000 - 20, 101},
      {"a stage without a fee of its own costs its tier's", 2, End(2, 0, 0, false, 102), 1000 - 300, 102},
  };
  for (const Case& c : cases) {
    // A fresh wallet per case keeps one row's fee or prize out of the next.
    Wallet wallet(1000, 20);
    purse.Start(wallet, c.tier, c.stage);
    purse.End(wallet, c.end);
    EXPECT_EQ(wallet.Coins(), c.coinsAfter) << c.what;
    EXPECT_EQ(wallet.Cash(), 20) << c.what;
  }
}

}  // namespace
