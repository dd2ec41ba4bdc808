#include <gtest/gtest.h>

#include "testing/config/ConfigHandOffsFixture.h"
#include "promotions/ReroraPom.h"
#include "config/records/OddsInfoData.h"

namespace {

using Section = OddsInfoData::OddsInfoSection;

constexpr const char* kSheets = R"({
  "pomRewards": [
    {"promoId": "gk", "rewardProductId": 3002, "promoBagCardsCount": 6, "promoBagCategory": "premium", "promoRewardTable": "gkTable"},
    {"promoId": "old", "rewardProductId": 1, "promoBagCardsCount": 1},
    {"promoId": "old", "rewardProductId": 2, "promoBagCardsCount": 3}],
  "pomProductsList": [
    {"promoId": "gk", "productId": 11, "productNeededQuantity": 1, "valueMultiplier": 1.5, "actionId": "open_shop"},
    {"promoId": "elsewhere", "productId": 12, "productNeededQuantity": 1},
    {"promoId": "gk", "productId": 13, "productNeededQuantity": 2}],
  "gkTable": [{"promoId": "gk", "step": 1}, {"promoId": "other", "step": 2}, {"step": 3}, {"promoId": "gk", "step": 4}],
  "newShopDeal": [
    {"id": "coins", "title_id": "t", "old_cost": "300,250"},
    {"title_id": "no_id"},
    {"id": "later", "min_version": 6}],
  "oddsInfoConfig": [
    {"section": "Bags", "androidEnabled": true, "titleId": "bags_title", "link": "https://odds.invalid/bags"},
    {"section": "Coins", "androidEnabled": false, "titleId": "hidden"},
    {"androidEnabled": "true", "titleId": "no_section"}]
})";

class DealSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    ClientVersionId(5);
    Load(kSheets);
    pom = CreateObject("pom")->AddComponent<ReroraPom>();
  }
  ReroraPom* pom = nullptr;
};

TEST_F(DealSheetsTest, PomPromotionsReachTheControllerWithTheirItemsInOrder) {
  manager->ParsePom();
  const ReroraPom::Promotions& promos = pom->PomPromos();
  ASSERT_EQ(promos.size(), 2u);
  const auto& gk = *promos.at("gk");
  EXPECT_EQ(gk.rewardItemId, 3002);
  EXPECT_EQ(gk.numCards, 6);
  EXPECT_EQ(gk.bagCategory, "premium");
  EXPECT_EQ(gk.rewardPage, std::nullopt);
  ASSERT_EQ(gk.items.size(), 2u);  // the row of another promotion is ignored
  EXPECT_EQ(gk.items[0].itemId, 11);
  EXPECT_FLOAT_EQ(gk.items[0].multiplierValue, 1.5f);
  EXPECT_EQ(gk.items[0].actionId, "open_shop");
  EXPECT_EQ(gk.items[1].buttonIndex, 1);
  EXPECT_FLOAT_EQ(gk.items[1].multiplierValue, 0.0f);
  EXPECT_EQ(gk.items[1].actionId, std::nullopt);
  // A later row of the same id replaces the promotion.
  EXPECT_EQ(promos.at("old")->rewardItemId, 2);
}

TEST_F(DealSheetsTest, PomNeedsBothSheetsAndFailsOnBrokenRows) {
  pom->Setup({{"kept", nullptr}});
  Load(R"({"pomRewards": [{"promoId": "gk", "rewardProductId": 1, "promoBagCardsCount": 1}]})");
  manager->ParsePom();
  EXPECT_EQ(pom->PomPromos().count("kept"), 1u);

  const char* broken[] = {
      R"({"pomRewards": [{"rewardProductId": 1, "promoBagCardsCount": 1}], "pomProductsList": []})",
      R"({"pomRewards": [{"promoId": "a", "rewardProductId": "x", "promoBagCardsCount": 1}], "pomProductsList": []})",
      R"({"pomRewards": [], "pomProductsList": [{"promoId": "a", "productId": 1}]})",
  };
  for (const char* sheets : broken) {
    Load(sheets);
    EXPECT_THROW(manager->ParsePom(), ConfigurationFormatError) << sheets;
  }
}

TEST_F(DealSheetsTest, RewardTableKeepsThePromotionsRowsAndIsNoneWithoutTheSheet) {
  auto table = manager->ParsePomRewardTable(std::string("gkTable"), "gk");
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->size(), 2u);
  EXPECT_EQ(manager->ExtractIntFromDictionary("step", (*table)[1], 0), 4);
  EXPECT_EQ(manager->ParsePomRewardTable(std::string("missingTable"), "gk"), std::nullopt);
  EXPECT_EQ(manager->ParsePomRewardTable(std::nullopt, "gk"), std::nullopt);
  auto none = manager->ParsePomRewardTable(std::string("gkTable"), "nobody");
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST_F(DealSheetsTest, DailyDealTextsByIdFilteredByVersion) {
  auto coins = manager->GetDailyDealDataById("coins");  // read on first use
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->TitleId, "t");
  EXPECT_EQ(coins->TextId, " ");
  EXPECT_EQ(coins->OldCost, (std::vector<int32_t>{300, 250}));
  ASSERT_NE(manager->GetDailyDealDataById("old_cost"), nullptr);  // the row without an id
  EXPECT_EQ(manager->GetDailyDealDataById("old_cost")->TitleId, "no_id");
  EXPECT_EQ(manager->GetDailyDealDataById("later"), nullptr);  // for newer clients
  EXPECT_EQ(manager->GetDailyDealDataById("from_server"), nullptr);
  EXPECT_EQ(Warnings("no daily-deal texts for 'from_server'"), 1u);
}

TEST_F(DealSheetsTest, DailyDealsReadOnUseTryAgainAfterABrokenSheet) {
  Load(R"({"newShopDeal": [{"id": "a"}, {"id": "a"}]})");
  EXPECT_EQ(manager->GetDailyDealDataById("a"), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "daily-deal texts do not read"), 1u);
  EXPECT_THROW(manager->ParseDailyDealsData(), ConfigurationFormatError);
  Load(R"({"newShopDeal": [{"id": "a", "title_id": "mended"}]})");
  ASSERT_NE(manager->GetDailyDealDataById("a"), nullptr);
  // A later parse without the sheet keeps the texts.
  Load("{}");
  manager->ParseDailyDealsData();
  EXPECT_EQ(manager->GetDailyDealDataById("a")->TitleId, "mended");
}

TEST_F(DealSheetsTest, OddsEntriesOfEnabledRowsReplaceTheOldOnes) {
  OddsInfoData::AddInfoConfigEntry(Section::Kits, "stale", "", "", "");
  manager->ParseOddsInfo();
  const auto& odds = OddsInfoData::InfoConfigs();
  ASSERT_EQ(odds.size(), 2u);
  EXPECT_EQ(odds[0].Section(), Section::Bags);
  EXPECT_EQ(odds[0].Link(), "https://odds.invalid/bags");
  EXPECT_EQ(odds[0].DescriptionID(), "");
  EXPECT_EQ(odds[1].Section(), Section::None);
  EXPECT_EQ(odds[1].TitleID(), "no_section");
  EXPECT_EQ(odds[0].ToString(), "section: Bags, titleID: bags_title, descriptionID: , , btLabelID: , link: https://odds.invalid/bags");

  // Without the sheet, or with one that breaks, the entries stay.
  Load("{}");
  manager->ParseOddsInfo();
  Load(R"({"oddsInfoConfig": [{"androidEnabled": true, "titleId": "new"}, 5]})");
  EXPECT_THROW(manager->ParseOddsInfo(), ConfigurationFormatError);
  EXPECT_EQ(OddsInfoData::InfoConfigs().size(), 2u);
}

}  // namespace
