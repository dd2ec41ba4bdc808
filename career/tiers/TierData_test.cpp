/*
 * Checks the figures and readiness a tier record derives from its sheet values, the player's tier
 * info and the loaded stadium looks. The fixture's tier has three population buckets, while tests
 * that need a bare record build their own. Since the shown population is cached in the record,
 * tests either reset its timestamp or step the game clock.
 */
#include "config/records/TierData.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "protocol/player.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

class TierDataTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    Population(7, 50);
    tier.id = 7;
    tier.populationThresholds = {100, 1000, 10000};
    tier.populationMultipliers = {1.0f, 1.5f, 2.0f};
    tier.populationRandomPlusPerc = {0, 10, 20};
  }
  // Replaces the whole list, so the player knows exactly one tier at a time.
  void Population(int32_t tierId, int32_t population) {
    player->tiersInfo.clear();
    protocol::tier_info info;
    info.set_id(tierId);
    info.set_population(population);
    player->tiersInfo.push_back(info);
  }
  void RealPopulation(bool on) {
    Load(std::string(R"({"generalList": [{"realPopulation": ")") + (on ? "true" : "false") + R"("}]})");
    manager->ParseGeneralList();
  }

  PlayerData* player = nullptr;
  Rerora::TierData tier;
};

TEST_F(TierDataTest, ShownPopulationFollowsTheBuckets) {
  struct Case {
    // 50 falls in the lowest bucket and shows its threshold, 100. 500 lies below 1000 and is
    // multiplied by 1.5 to 750, plus a random 0 to 9 percent: 750 * 1.09 = 817.5, cut to 817.
    // 50000 is doubled to 100000, plus at most 19 percent.
    int32_t server;
    int32_t low, high;
  } cases[] = {{50, 100, 100}, {500, 750, 817}, {50000, 100000, 119000}};
  for (int32_t seed : {1, 2, 3}) {
    engine::Random::InitState(seed);
    for (const Case& c : cases) {
      Population(7, c.server);
      // Drops the figure cached by the previous case, which would otherwise be shown again.
      tier.lastPopulationTime = -1;
      const int32_t shown = tier.GetTierDisplayPopulation();
      EXPECT_GE(shown, c.low) << c.server << " seed " << seed;
      EXPECT_LE(shown, c.high) << c.server << " seed " << seed;
    }
  }
}

TEST_F(TierDataTest, ServerFigureShownAsItIsWithoutBucketsOrWhenForced) {
  Population(7, 1234);
  Rerora::TierData plain;
  plain.id = 7;
  EXPECT_EQ(plain.GetTierDisplayPopulation(), 1234);

  RealPopulation(true);
  StepSeconds(1);
  EXPECT_EQ(tier.GetTierDisplayPopulation(), 1234);
  EXPECT_EQ(tier.lastPopulationValue, -1);  // the switch bypasses the cache
}

TEST_F(TierDataTest, NoPopulationFiguresShowAnEmptyTier) {
  player->tiersInfo.clear();
  Rerora::TierData plain;
  EXPECT_EQ(plain.GetTierDisplayPopulation(), 0);
  tier.lastPopulationTime = -1;
  EXPECT_EQ(tier.GetTierDisplayPopulation(), 100);  // the lowest bucket's fixed figure
}

TEST_F(TierDataTest, ShownPopulationKeptForThirtySecondsOfGameClock) {
  // Without the random share the doubling is exact: 2000 gives 4000 and 3000 gives 6000.
  tier.populationRandomPlusPerc = {0, 0, 0};
  StepSeconds(1);
  Population(7, 2000);
  EXPECT_EQ(tier.GetTierDisplayPopulation(), 4000);
  Population(7, 3000);
  StepSeconds(29);
  EXPECT_EQ(tier.GetTierDisplayPopulation(), 4000);
  // 30.5 seconds have now passed since the figure was computed, just over the limit; at 29 it was
  // still kept.
  StepSeconds(1.5);
  EXPECT_EQ(tier.GetTierDisplayPopulation(), 6000);
}

TEST(TierPrize, TaxIsCutToWholeCoins) {
  struct Case {
    // For 55 at 10 percent the tax of 5.5 is cut to 5, leaving 50; cutting the remainder of 49.5
    // instead would give 49.
    int32_t prize, taxes, expected;
  } cases[] = {{1000, 10, 900}, {55, 10, 50}, {1000, 25, 750}, {1000, 0, 1000}};
  for (const Case& c : cases) {
    Rerora::TierData tier;
    tier.prize = c.prize;
    tier.taxes = c.taxes;
    EXPECT_EQ(tier.GetTierPrizeWithTaxes(), c.expected) << c.prize << "/" << c.taxes;
  }
}

TEST_F(TierDataTest, ReadyOnlyWithAKnownStadiumAndLoadedBundles) {
  Rerora::TierData plain;
  plain.stadiumId = 3;
  EXPECT_FALSE(plain.IsTierRedyOnDevice());  // no stadium looks at all
  auto* stadiums = CreateWith<StadiumPersonalization>("stadiums");
  auto look = std::make_shared<StadiumPersonalization::StadiumConfiguration>();
  look->id = 3;
  stadiums->OnConfigDataParsed(std::vector<StadiumPersonalization::ConfigurationPtr>{look});
  EXPECT_TRUE(plain.IsTierRedyOnDevice());
  plain.stadiumId = 4;
  EXPECT_FALSE(plain.IsTierRedyOnDevice());  // a stadium without a look is never ready
  plain.stadiumId = 3;
  plain.packageName = "tier_pictures";
  EXPECT_FALSE(plain.IsTierRedyOnDevice());  // its pictures are not loaded
  plain.packageName = "";
  // The look is shared with the stadium component, so changing it here affects the next check
  // without parsing again.
  look->packageName = "stadium_3";
  EXPECT_FALSE(plain.IsTierRedyOnDevice());
  look->packageName = "none";  // the sheet's word for no bundle
  EXPECT_TRUE(plain.IsTierRedyOnDevice());
}

TEST(TierCopy, CloneLeavesTheRecordAsItWasAndLogsItsFields) {
  Rerora::TierData tier;
  tier.id = 4;
  tier.TierId = 2;
  tier.prize = 100;
  Rerora::TierData copy = tier.Clone();
  copy.prize = 5;
  copy.taxes = 0;
  EXPECT_EQ(tier.prize, 100);
  const std::string text = tier.ToString();
  // Finding the text at position 0 makes this a test of how the string starts.
  EXPECT_EQ(text.rfind("Id=4, TierId=2, stageName=", 0), 0u) << text;
  EXPECT_NE(text.find("gameplayType=None"), std::string::npos) << text;
}

}  // namespace
