// The packaged bag and wheel sheets in the shipped client: parsed with the
// configuration, and answering the server traffic and the pages that name
// bags by id.

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "config/ConfigurationManager.h"
#include "match/striker/PlayerShots.h"
#include "net/FeatureServices.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIData.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;
using F = net::FeatureServices;
using C = BagData::BagCategory;

class PrizeSheetsJourneyTest : public ClientFixture {};

TEST_F(PrizeSheetsJourneyTest, PackagedBagsAnswerTheTrafficAndThePagesByServerIds) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(config->abTestedDataReady);

  ASSERT_TRUE(F::bagCategory && F::timedBagCategory && UIData::hooks().bagCategory);
  EXPECT_EQ(F::bagCategory(3001), C::premium);
  EXPECT_EQ(F::timedBagCategory(3100), C::timedCommon);
  EXPECT_EQ(F::bagCategory(424242), std::nullopt);
  EXPECT_EQ(F::timedBagCategory(3001), std::nullopt);
  // The pages look in the bags first, then in the timed bags.
  EXPECT_EQ(UIData::hooks().bagCategory(3002), UIData::BagCategory::vip);
  EXPECT_EQ(UIData::hooks().bagCategory(3101), UIData::BagCategory::timedPremium);
  EXPECT_EQ(UIData::hooks().bagCategory(424242), std::nullopt);

  // The level-up bag names a packaged bag product.
  const auto award = config->GetLevelUpBagPrize(4);
  ASSERT_TRUE(award);
  ASSERT_NE(config->GetBagInfo(std::stoi(*award)), nullptr);
  EXPECT_EQ(config->GetLevelUpBagPrize(3), "none");

  EXPECT_FALSE(config->GetSpinPrizes().empty());
  EXPECT_FALSE(config->GetSpinPrizesFree().empty());
  // The lucky shot's prizes after the ready event, its set-ups with the player's groups.
  ASSERT_NE(config->GetLuckyShotPrizeById(1), nullptr);
  EXPECT_EQ(config->GetLuckyShotPrizeById(1)->prizes.back().bagId, 3100);
  ASSERT_TRUE(config->GetLuckyShotDataById(2));
  EXPECT_EQ(config->GetLuckyShotDataById(2)->distance, Rerora::Player::PlayerShots::Distance::Mid);
  EXPECT_TRUE(ConfigurationManager::Instance()->GetWelcomeBonusDataById(1));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(PrizeSheetsJourneyTest, TheBagLookupsAreNoLongerListedAsWaiting) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "FeatureServices::bagCategory"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "FeatureServices::timedBagCategory"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "UIData::Hooks::bagCategory"));
  for (const char* step : {"ParseBagsList", "ParseSpinPrizes", "ParseSpinPrizesProbability"})
    for (const auto& unwired : ConfigurationManager::UnwiredParseSteps()) EXPECT_NE(unwired.step, step);
}

}  // namespace
