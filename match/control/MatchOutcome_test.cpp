/*
 * Checks both exports of a match result: the event data's keys, their order and values, and the
 * smaller dictionary. Make builds the same match each time apart from the win and the prize, so a
 * test varies just those two.
 */
#include "match/control/MatchOutcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/EngineFixture.h"

namespace {

using Value = RYGameEvents::GameEventValue;

class MatchOutcomeTest : public EngineFixture {
 protected:
  // The hook is static and would otherwise carry the first test's catalogue into later tests.
  void TearDown() override {
    MatchOutcome::trailRarity = nullptr;
    EngineFixture::TearDown();
  }
  static MatchOutcome Make(bool won, int32_t winnings) {
    return MatchOutcome(won, 3, GameManager::GameplayTypes::Penaltykick, true, false, 4, 2, 0, 1, 5003, true, 77,
                        winnings);
  }
};

TEST_F(MatchOutcomeTest, EventDataKeysInOrderAndWinIsZero) {
  // Knows only trail 77, the one Make uses, so the rarity 2 expected below shows that the trail's
  // id reached the hook.
  MatchOutcome::trailRarity = [](int32_t id) { return id == 77 ? std::optional<int32_t>(2) : std::nullopt; };
  const RYGameEvents::GameEventTriggerData data = Make(true, 250).ToGameEventTriggerData();
  std::vector<std::string> keys;
  // Collected in stored order, so the comparison fails on a reordered key as well as on a missing
  // one.
  for (const auto& [key, value] : data.rawData()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"win", "tierNum", "tierMode", "isFriendChallange", "isInCareer", "score",
                                            "oppScore", "medals", "draw", "playerBall", "playerBallRarity",
                                            "playerTrail", "playerTrailRarity", "playerIsWoman", "winnings"}));
  EXPECT_EQ(data.GetData("win"), Value(int32_t{0}));
  EXPECT_EQ(data.GetData("tierMode"), Value(int32_t{2}));
  EXPECT_EQ(data.GetData("isFriendChallange"), Value(true));
  EXPECT_EQ(data.GetData("winnings"), Value(int32_t{250}));
  EXPECT_EQ(data.GetData("playerTrailRarity"), Value(int32_t{2}));
  // No ball catalogue: the ball's rarity is reported as unknown, not made up.
  EXPECT_EQ(data.GetData("playerBallRarity"), Value(int32_t{-1}));
}

TEST_F(MatchOutcomeTest, ALostMatchCarriesNoPrize) {
  const MatchOutcome lost = Make(false, 250);
  EXPECT_EQ(lost.winnings, 0);
  const RYGameEvents::GameEventTriggerData data = lost.ToGameEventTriggerData();
  EXPECT_EQ(data.GetData("win"), Value(int32_t{1}));
  EXPECT_EQ(data.GetData("winnings"), Value(int32_t{0}));
  const auto dictionary = lost.ToDataDictionary();
  // Each count is 0 or 1, so a sum of zero means that all three keys are absent.
  EXPECT_EQ(dictionary.count("playerBallRarity") + dictionary.count("playerTrail") +
                dictionary.count("playerTrailRarity"),
            0u);
  EXPECT_EQ(dictionary.at("win"), Value(int32_t{1}));
  // The event data's fifteen keys less those three.
  EXPECT_EQ(dictionary.size(), 12u);
}

}  // namespace
