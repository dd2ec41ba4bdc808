/*
 * Feeds small JSON sheets to the configuration manager's customization parsers and checks the
 * items, bot looks, balls, perks and kits that come out, plus the warnings left by refused rows. A
 * test loads its sheets through the fixture, runs the parsers, then reads the results from the
 * manager or from a component it created beforehand. Order matters: the client version is set
 * before version-limited sheets are parsed, and purchases are parsed before balls, and balls
 * before perks.
 */
#include <gtest/gtest.h>

#include "customization/BallsBonuses.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "economy/OfficialKitsManager.h"
#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using CustomizationTest = config_test::HandOffSheetsFixture;

TEST_F(CustomizationTest, ItemsFromTemplatesAndTheirOwnColumns) {
  Load(R"({
    "customizationItemTemplates": [
      {"templateName": "shirt", "type": 1, "group": 4, "rarity": "common", "characterMask": "ManStriker, WomanStriker",
       "saveFallback": "true", "bundlePackage": "shirts"},
      {"templateName": "shirt", "type": 9, "rarity": "vip"}],
    "customizationList": [
      {"id": 1, "tag": "gold", "templateName": "shirt", "rarity": "vip", "sortingOrderUI": 3},
      {"id": 2, "tag": "plain", "templateName": "shirt", "saveFallback": "yes", "bundlePackage": "shirts_b"},
      {"id": 3, "tag": "orphan", "templateName": "hat"},
      {"id": 4, "tag": "boots", "rarity": "premium", "characterMask": "ALL", "bundlePackage": "none"},
      {"id": 5, "tag": "odd", "rarity": "common", "characterMask": "ManStriker, Referee"},
      {"id": 1, "tag": "again", "rarity": "common"}],
    "customizationBadgesList": [{"id": 4, "tag": "badge copy", "rarity": "vip"}, {"id": 6, "tag": "badge", "rarity": "vip"}]
  })");
  manager->ParseCustomizationList();
  const auto& items = manager->customItemDict;
  ASSERT_EQ(items.size(), 4u);  // 1, 2, 4 and the badge 6
  const auto& gold = *items.at(1);
  EXPECT_EQ(gold.typeId, 1);  // the first template of a name stays
  EXPECT_EQ(gold.groupId, 4);
  // The row's own rarity beats the template's "common", while type and group, which the row leaves
  // out, come from the template.
  EXPECT_EQ(gold.rarity, CustomizationItemRarity::vip);
  EXPECT_EQ(gold.characterMask, 5);  // ManStriker and WomanStriker
  EXPECT_FALSE(gold.saveFallback);  // never taken from the template
  EXPECT_EQ(gold.sortingOrderInUi, 3);
  EXPECT_EQ(gold.tag, "gold");
  // The text "yes" in the row's own column reads as true.
  EXPECT_TRUE(items.at(2)->saveFallback);
  // "ALL" sets the four low bits, 15, which include the 5 made by the two strikers above.
  EXPECT_EQ(items.at(4)->characterMask, 15);
  EXPECT_EQ(items.at(4)->tag, "boots");  // the first row of an id wins across both sheets
  // Gold inherits "shirts" from its template and plain names its own package; the "none" on boots
  // adds no entry.
  EXPECT_EQ(manager->customizationAssetBundlePackNames, (std::vector<std::string>{"shirts", "shirts_b"}));
  // A template that no row defines leaves a plain row, whose rarity is then required.
  EXPECT_EQ(Warnings("sheet 'customizationList' row 2 column 'rarity'"), 1u);
  // Rows count from zero, so row 4 is id 5. One unknown name, Referee, refuses the whole row; it
  // is not kept with ManStriker alone.
  EXPECT_EQ(Warnings("sheet 'customizationList' row 4 column 'characterMask'"), 1u);
}

TEST_F(CustomizationTest, BotLooksAndTheirDefaults) {
  // With client version 3, row 2 (minimum 4) and row 3 (maximum 2) drop out, while the maximum of
  // 0 on row 1 sets no upper limit.
  ClientVersionId(3);
  Load(R"({
    "customizationList": [],
    "customizationBotConfig": [
      {"id": 1, "premiumPercentage": 30, "vipPercentage": 80, "forcedItems": "1, 2/3", "maxClientVersion": 0,
       "activeSlotsPercentages": "70 : \"1,2\", 30:\"1, 2, 3\", x: \"9\""},
      {"id": 2, "minClientVersion": 4},
      {"id": 3, "maxClientVersion": 2},
      {"id": 4, "officialKitChance": 0.5, "possibleOfficialKits": "Blue Lions,,Red", "excludedTypeTags": "badge, hat"}],
    "customizationPlayerConfig": [{"id": 9, "useOnlyDefaults": 1}, {"id": 1}]
  })");
  manager->ParseCustomizationList();
  const auto& looks = manager->botConfigurationData;
  EXPECT_EQ(looks.size(), 3u);  // 1, 4 and 9; the repeated 1 is skipped
  const auto& one = *looks.at(1);
  EXPECT_EQ(one.premiumPercentage, 30);
  EXPECT_EQ(one.vipBallPercentage, 80);
  // The row's two percentages add up to 110, and the common emote share is expected to be 0, not
  // negative. Row 4 gives neither and gets 100.
  EXPECT_EQ(one.commonEmotePercentage, 0);
  // A slash separates configurations and commas separate ids within one, so "1, 2/3" gives {1, 2}
  // and {3}.
  EXPECT_EQ(one.forcedItemsConfigurations, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
  // A missing column yields one empty configuration, not an empty outer list.
  EXPECT_EQ(one.excludedItemsConfigurations, (std::vector<std::vector<int32_t>>{{}}));
  EXPECT_EQ(one.excludedTypeTags, (std::vector<std::string>{"none"}));
  ASSERT_TRUE(one.activeSlotsPercentages.has_value());
  // The commas inside quotes do not split the pairs, and the pair keyed "x" is dropped because its
  // key is no number, leaving 70 and 30.
  ASSERT_EQ(one.activeSlotsPercentages->size(), 2u);
  EXPECT_EQ((*one.activeSlotsPercentages)[1].value, "1, 2, 3");
  const auto& four = *looks.at(4);
  ASSERT_TRUE(four.possibleOfficialKitsHashes.has_value());
  // The empty name between the two commas is skipped, so it adds no hash.
  EXPECT_EQ(*four.possibleOfficialKitsHashes,
            (std::vector<int32_t>{OfficialKitsManager::OfficialKitDescription::TextHash("Blue Lions"),
                                  OfficialKitsManager::OfficialKitDescription::TextHash("Red")}));
  EXPECT_EQ(four.excludedTypeTags, (std::vector<std::string>{"badge", "hat"}));
  EXPECT_EQ(four.commonEmotePercentage, 100);
  EXPECT_TRUE(looks.at(9)->useOnlyDefaults);
  EXPECT_EQ(looks.at(9)->toLevel, 1);
  // Both sheets fill one dictionary, so the player row with id 1 collides with the bot row already
  // there; row 1 is the second row, counting from zero.
  EXPECT_EQ(Warnings("sheet 'customizationPlayerConfig' row 1 column 'id'"), 1u);
}

TEST_F(CustomizationTest, BallsTheirPackagesAndPerks) {
  auto* downloads = CreateObject("customization")->AddComponent<CustomizationDownloadsManager>();
  downloads->Setup("http://127.0.0.1:9/Customization");  // never reached: no frame runs
  auto* bonuses = CreateObject("perks")->AddComponent<BallsBonuses>();
  Load(R"({
    "purchasesOtherList": [{"id": 101, "productId": 5001, "priceList": "100,250"}],
    "ballsList": [
      {"id": 5001, "quantityId": 5501, "purchaseId": 101, "tag": "Comet", "category": "premium", "level": 3, "package": "balls_a"},
      {"id": 5002, "quantityId": 5502, "purchaseId": 101, "tag": "Star", "category": "vip", "level": 6, "package": "balls_a"},
      {"id": 5003, "quantityId": 5503, "purchaseId": 101, "tag": "Plain", "category": "common", "level": 1, "package": "none"},
      {"id": 5004, "quantityId": 5504, "purchaseId": 999, "tag": "Lost", "category": "common", "level": 1}],
    "activableBallsBonusList": [
      {"category": "premium", "prize": "coins", "max_value": 10, "levels": "1,2", "values": "2,5"},
      {"category": "vip", "prize": "xp", "active": {"name": "perks", "default": "false"}}]
  })");
  manager->ParseOtherProductsList();
  manager->ParseBallsBonusDictionary();  // no ball parsed yet: the perks are left alone
  // No row of the bonus sheet has the legendary category, so this entry shows whether a later call
  // left the perks alone or rebuilt them.
  bonuses->bonuses.Add(BallJsonData::BallCategory::legendary,
                           BallsBonuses::BallCategoryBonus(BallJsonData::BallCategory::legendary, 1, 1,
                                                           BallsBonuses::BallBonusType::none, std::nullopt, std::nullopt));
  manager->ParseBallsBonusDictionary();
  EXPECT_EQ(bonuses->bonuses.size(), 1u);

  manager->ParseBallPropertiesList();
  // Ball 5004 is refused because purchase 999 is not in purchasesOtherList.
  EXPECT_EQ(manager->ballsJsonsDictionary.size(), 3u);
  const BallJsonData& comet = *manager->ballsJsonsDictionary.at(5001);
  EXPECT_EQ(comet.Tag, "comet");
  // The costs come from the priceList of purchase 101, found through the ball's purchaseId; this
  // is why the other products are parsed first.
  EXPECT_EQ(comet.UpgradeCosts, (std::vector<int32_t>{100, 250}));
  EXPECT_EQ(comet.MinTier, 0);
  EXPECT_EQ(Warnings("sheet 'ballsList' row 3 column 'purchaseId'"), 1u);
  manager->DeclareCustomizationBundles();
  // Two balls share balls_a, which is declared once, and "none" declares nothing.
  EXPECT_EQ(downloads->GetDeclaredBundles(), (std::vector<std::string>{"balls_a"}));

  manager->ParseBallsBonusDictionary();
  // Now that balls exist the perks are rebuilt: the legendary entry is gone and the vip row, whose
  // active default is "false", is left out, so premium stands alone.
  ASSERT_EQ(bonuses->bonuses.size(), 1u);
  const auto& perk = bonuses->bonuses.at(BallJsonData::BallCategory::premium);
  EXPECT_EQ(perk.prize, BallsBonuses::BallBonusType::coins);
  EXPECT_EQ(perk.values, (std::optional<std::vector<float>>{{2, 5}}));
}

TEST_F(CustomizationTest, KitsReachTheirManagerFilteredByVersion) {
  ClientVersionId(3);
  auto* kits = CreateObject("kits")->AddComponent<OfficialKitsManager>();
  Load(R"({
    "officialKits": [{"id": 1, "officialKitName": "Blue", "itemIds": "10,11"},
                     {"id": 2, "officialKitName": "Future", "minClientVersion": 5},
                     {"id": 3, "officialKitName": "Past", "maxClientVersion": 3}],
    "officialKitsOrdering": [{"countryCode": "gb", "officialKitNames": "Blue,Past"}]
  })");
  manager->ParseOfficialKits();
  // Future needs version 5, and Past is out as well: for kits a maximum equal to the client's
  // version 3 already excludes the row.
  EXPECT_EQ(kits->KitCount(), 1u);
  EXPECT_EQ(kits->GetKitByName("Blue")->itemIds, (std::optional<std::vector<int32_t>>{{10, 11}}));
  EXPECT_EQ(kits->GetKitByName("Blue")->hash(), OfficialKitsManager::OfficialKitDescription::TextHash("Blue"));
  // The order for "gb" is kept even though it also names Past, which was filtered out.
  ASSERT_NE(kits->GetOrder("gb"), nullptr);
  // A default-constructed record answers -1 for a level it has no amount for, negative levels
  // included.
  EXPECT_EQ(ConfigurationManager::CustomizationInfoData{}.GetAmountByLevel(4), -1.0f);
  EXPECT_EQ(ConfigurationManager::CustomizationInfoData{}.GetAmountByLevel(-1), -1.0f);
}

}  // namespace
