/*
 * Checks how a multiplayer stage gets its tier from its gameplay text, and that the stage can be
 * played only when the tier table holds that tier.
 */
#include "config/records/CareerStageData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/records/TierData.h"
#include "testing/career/CareerTestFixture.h"

namespace {

using career_test::CareerTest;
using Rerora::CareerStageTypes;

// A missing tierId key or an empty text gives tier 1, while a value that is present but unreadable
// gives -1, for which HasTier() is false. Both are logged. A number in quotes is accepted when the
// whole text is a number, so "7" reads as 7 but "3x" is refused.
TEST_F(CareerTest, ATierStageReadsItsTierAndAnUnreadableOneLeavesItUnplayable) {
  struct Case {
    const char* text;
    int32_t tier;
    const char* error;
  } cases[] = {
      {R"({"tierId": 3})", 3, nullptr},
      {R"({"tierId": "7"})", 7, nullptr},
      {R"({"other": 1})", 1, "ERROR PARSING JSON"},
      {"", 1, "ERROR PARSING JSON"},
      {R"({"tierId": "two"})", -1, "is no tier number"},
      {R"({"tierId": 2.5})", -1, "is no tier number"},
      {R"({"tierId": -4})", -1, "is no tier number"},
      {R"({"tierId": "3x"})", -1, "is no tier number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log().Clear();
    CareerStageData stage(1, 1, 0, 1, {}, {}, "stage", std::nullopt, CareerStageTypes::multi, 0, 0,
                          Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
    stage.gameplayConfigJson = c.text;
    stage.parseGameplayConfiguration();
    EXPECT_EQ(stage.multiPlayerTierId, c.tier);
    EXPECT_EQ(stage.HasTier(), c.tier >= 0);
    if (c.error != nullptr) {
      EXPECT_EQ(log().Count(engine::LogLevel::Error, c.error), 1u);
    }
  }
}

TEST_F(CareerTest, ATierStageIsPlayableOnlyWithItsTierInTheTable) {
  Build({{3, 0}});
  manager->tiersData.Add(2, std::make_shared<Rerora::TierData>());
  const auto stage = career->FindStage(1);
  struct Case {
    const char* text;
    bool playable;
  } cases[] = {
      {R"({"tierId": 2})", true},
      {R"({"tierId": 9})", false},  // no such tier
      {R"({"tierId": "x"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    stage->gameplayConfigJson = c.text;
    // The same stage is parsed in each round, so a parse has to replace the tier left by the round
    // before.
    stage->parseGameplayConfiguration();
    EXPECT_EQ(career->IsStagePlayable(1), c.playable);
  }
}

}  // namespace
