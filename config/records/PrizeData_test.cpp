/*
 * Pins the exact text of a prize, so a changed label, order or space fails here.
 */
#include "config/records/PrizeData.h"

#include "protocol/player.pb.h"

#include <gtest/gtest.h>

namespace prize_data_test {

TEST(PrizeDataText, NamesTheTypeAndCollectedAsTheGameWritesThem) {
  PrizeData bags(2, protocol::user_info_update::TimedBag, 3001, 4);
  EXPECT_EQ(bags.ToString(), "Amount=>2 prizeType=>TimedBag bagId=>3001 iconId=>4 collected=>False");
  PrizeData coins(150, protocol::user_info_update::Coins, 0, 1);
  // The constructor takes no collected value, so it is set afterwards to reach "True".
  coins.collected = true;
  EXPECT_EQ(coins.ToString(), "Amount=>150 prizeType=>Coins bagId=>0 iconId=>1 collected=>True");
}

}  // namespace prize_data_test
