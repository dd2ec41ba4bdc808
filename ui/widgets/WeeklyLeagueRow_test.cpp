// The move between last week's league and the new one, as the weekly results lists mark it.

#include "ui/widgets/WeeklyLeagueRow.h"

#include <gtest/gtest.h>

namespace {

TEST(WeeklyLeagueMoveTest, AHigherLeagueIsAPromotionALowerOneADemotion) {
  struct Case {
    int32_t previous, next;
    WeeklyLeagueMove::State state;
  };
  for (const Case& c : {Case{0, 1, WeeklyLeagueMove::State::promoted}, Case{0, 3, WeeklyLeagueMove::State::promoted},
                        Case{2, 2, WeeklyLeagueMove::State::remain}, Case{2, 1, WeeklyLeagueMove::State::demote},
                        Case{3, 0, WeeklyLeagueMove::State::demote}}) {
    EXPECT_EQ(WeeklyLeagueMove::Of(c.previous, c.next), c.state) << c.previous << " -> " << c.next;
  }
}

TEST(WeeklyLeagueMoveTest, EachRowKnowsWhetherItWasOrIsThePlayersAndWhetherItIsTheTop) {
  // Three leagues, promoted from 0 to 1.
  WeeklyLeagueRow rows[3];
  for (int32_t league = 0; league < 3; ++league) WeeklyLeagueMove::Place(rows[league], league, 3, 0, 1);
  EXPECT_TRUE(rows[0].isPreviousLeague);
  EXPECT_FALSE(rows[0].isNewLeague);
  EXPECT_TRUE(rows[1].isNewLeague);
  EXPECT_FALSE(rows[1].isPreviousLeague);
  EXPECT_FALSE(rows[2].isPreviousLeague || rows[2].isNewLeague);
  EXPECT_TRUE(rows[2].isMaxLeague);
  EXPECT_FALSE(rows[0].isMaxLeague || rows[1].isMaxLeague);
  for (const WeeklyLeagueRow& row : rows) EXPECT_TRUE(row.hasPromoted);

  // Staying puts both marks on one row, and nobody is promoted.
  WeeklyLeagueRow stay;
  WeeklyLeagueMove::Place(stay, 2, 3, 2, 2);
  EXPECT_TRUE(stay.isPreviousLeague && stay.isNewLeague);
  EXPECT_FALSE(stay.hasPromoted);
}

}  // namespace
