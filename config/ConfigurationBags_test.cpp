/*
 * Loads small JSON sheets into a configuration manager, runs one parser or a pair of them, and
 * checks the results through the public getters. The fixture loads a shared set of valid sheets
 * before each test, and a test that needs broken or missing sheets loads its own over them.
 * Nothing is parsed during set-up, so each test has to call the parser it needs before it asks for
 * values. Bad sheets are expected to end in a ConfigurationFormatError, and failed lookups in an
 * empty result, in some cases with a counted warning.
 */
#include <gtest/gtest.h>

#include "testing/config/ConfigHandOffsFixture.h"

namespace {

using C = BagData::BagCategory;

// The rows hold deliberate gaps and repeats: bag 3001 has no itemsNumber, two bags are premium,
// two timed bags are common, and no free wheel row has a negative category. Tests rely on these,
// so a change to one row can alter several expectations.
constexpr const char* kPrizeSheets = R"({
  "xpProgressionList": [{"id": 0, "bagAward": "none"}, {"id": 1, "bagAward": 3001}, {"id": 2, "bagAward": "3002"}],
  "bagsList": [
    {"id": 3000, "tag": "first_premium", "itemsType": "premium", "itemsNumber": 4},
    {"id": 3001, "tag": "common", "itemsType": "common"},
    {"id": 3002, "tag": "second_premium", "itemsType": "premium", "itemsNumber": 6, "premiumCards": 1, "vipCards": 2}],
  "timedBagsList": [
    {"id": 1, "category": "common", "itemsNumber": 3, "time": 60, "cashPrizeDesc": 5, "canGetVip": "true"},
    {"id": 2, "category": "legendary", "itemsNumber": 9},
    {"id": 3, "category": "common", "itemsNumber": 7}],
  "dailySpin": [
    {"type": "coins", "amount": 10, "category": 2, "isGoldSpinPrize": true},
    {"type": "cash", "amount": 20, "category": 5, "isGoldSpinPrize": true},
    {"type": "bag", "amount": 30, "category": 3, "isGoldSpinPrize": true}],
  "wheelItemsDistribution": [
    {"category": -1, "isGoldSpinPrize": true, "option1": 1, "option2": 4},
    {"category": 0, "isGoldSpinPrize": true, "option1": 3, "option2": 5, "option1chance": 40},
    {"category": 0, "option1": 1, "option2": 2, "option1chance": 90}]
})";

// Gives each test the valid sheets, already loaded but not yet parsed.
class BagSheetsTest : public config_test::HandOffSheetsFixture {
 protected:
  void SetUp() override {
    HandOffSheetsFixture::SetUp();
    Load(kPrizeSheets);
  }
};

TEST_F(BagSheetsTest, BagsByIdAndByCategoryTakeTheLastOfTheSheet) {
  manager->ParseBagsList();
  ASSERT_NE(manager->GetBagInfo(3002), nullptr);
  EXPECT_EQ(manager->GetBagInfo(3002)->vipCards, 2);
  EXPECT_EQ(manager->GetBagInfo(3001)->ItemNumber, 0);
  // Bags 3000 and 3002 are both premium, so the tag shows which of them the category lookup
  // returned.
  EXPECT_EQ(manager->GetBagInfo(C::premium)->tag, "second_premium");
  EXPECT_EQ(manager->GetBagInfo(C::vip), nullptr);
  EXPECT_EQ(manager->GetBagInfo(9999), nullptr);
}

TEST_F(BagSheetsTest, TimedBagsKeepTheTimedTwinOfTheirCategory) {
  manager->ParseBagsList();
  const auto first = manager->GetTimedBagInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Category, C::timedCommon);
  EXPECT_EQ(first->TimeMax, 60);
  EXPECT_EQ(first->cashPrizeDesc, "5");
  // Bag 1 has no coinsPrizeDesc column, and the absent value is read as the text "none".
  EXPECT_EQ(first->coinsPrizeDesc, "none");
  EXPECT_TRUE(first->canGetVip);
  EXPECT_EQ(manager->GetTimedBagInfo(2)->Category, C::common);  // no timed twin
  // Timed bags 1 and 3 share this category with 3 and 7 items; the later one decides.
  EXPECT_EQ(manager->GetTimedBagItemsNumber(C::timedCommon), 7);
  EXPECT_EQ(manager->GetTimedBagItemsNumber(C::timedVip), std::nullopt);
  // The text ends in the numeric value of timedVip, and the count of one shows that the successful
  // lookup before it logged nothing.
  EXPECT_EQ(Warnings("no timed bag of category 9"), 1u);
  EXPECT_EQ(manager->GetTimedBagInfo(99), nullptr);
}

// Each case breaks a single rule, so a missing exception points to that rule through the printed
// reason. The timed case supplies an empty bagsList, because a missing one would throw before the
// timed rows were reached.
TEST_F(BagSheetsTest, SheetsThatBreakTheFormatFailTheParse) {
  const struct {
    const char* why;
    const char* sheets;
  } cases[] = {
      {"no bag sheet", R"({"timedBagsList": []})"},
      {"a repeated bag", R"({"bagsList": [{"id": 1, "itemsType": "vip"}, {"id": 1, "itemsType": "vip"}]})"},
      {"a category in another letter case", R"({"bagsList": [{"id": 1, "itemsType": "Premium"}]})"},
      {"an id that is no number", R"({"bagsList": [{"id": "x", "itemsType": "vip"}]})"},
      {"a timed category that is no member", R"({"bagsList": [], "timedBagsList": [{"id": 1, "category": "gold"}]})"},
  };
  for (const auto& c : cases) {
    Load(c.sheets);
    EXPECT_THROW(manager->ParseBagsList(), ConfigurationFormatError) << c.why;
  }
  // Without timed bags the timed map is emptied, not kept.
  Load(kPrizeSheets);
  // Fills the timed table first; without this step the final null check would pass even if the
  // table were never cleared.
  manager->ParseBagsList();
  Load(R"({"bagsList": []})");
  manager->ParseBagsList();
  EXPECT_EQ(manager->GetTimedBagInfo(1), nullptr);
}

TEST_F(BagSheetsTest, WheelPrizesOddsAndFirstSectionBounds) {
  manager->ParseSpinPrizes();
  manager->ParseSpinPrizesProbability();
  ASSERT_EQ(manager->GetSpinPrizes().size(), 3u);
  EXPECT_EQ(manager->GetSpinPrizes()[1].type, "cash");
  EXPECT_EQ(manager->GetSpinPrizes()[1].amount, 20);
  EXPECT_EQ(manager->SpinPrizeMaxCat(), 5);
  EXPECT_TRUE(manager->GetSpinPrizesFree().empty());
  // All the prizes in the sheet are gold, so the free wheel keeps its starting value.
  EXPECT_EQ(manager->SpinPrizeFreeMaxCat(), -1);

  EXPECT_EQ(manager->WheelItemOnFirstSectionRandomMin(), 1);
  EXPECT_EQ(manager->WheelItemOnFirstSectionRandomMax(), 4);
  // No negative free row exists, so 2 and 3 are the values the manager held before the parse,
  // while the gold bounds 1 and 4 come from the sheet.
  EXPECT_EQ(manager->WheelItemOnFirstSectionFreeRandomMin(), 2);
  EXPECT_EQ(manager->WheelItemOnFirstSectionFreeRandomMax(), 3);
  ASSERT_EQ(manager->GetSpinPrizeProbabilities().count(0), 1u);
  EXPECT_EQ(manager->GetSpinPrizeProbabilities().at(0).option1Chance, 40);
  EXPECT_EQ(manager->GetSpinPrizeProbabilitiesFree().at(0).option2, 2);
  EXPECT_EQ(manager->GetSpinPrizeProbabilities().count(-1), 0u);

  // Neither row names a wheel, so both count as free and the second collides with the first on
  // category 1.
  Load(R"({"wheelItemsDistribution": [{"category": 1, "option1": 1, "option2": 2, "option1chance": 5},
                                      {"category": 1, "option1": 1, "option2": 2, "option1chance": 5}]})");
  EXPECT_THROW(manager->ParseSpinPrizesProbability(), ConfigurationFormatError);
  Load(R"({"dailySpin": [{"type": "coins", "amount": "many", "category": 1}]})");
  EXPECT_THROW(manager->ParseSpinPrizes(), ConfigurationFormatError);
}

// Separates a level whose award is the text "none" from a level that is not in the sheet, which
// gives an empty optional and a warning. Awards written as the number 3001 or the text "3002" both
// come back as text.
TEST_F(BagSheetsTest, TheLevelUpBagIsTheTextOfItsLevelAndNoneForALevelFromNowhere) {
  manager->ParseProgressionList();
  EXPECT_EQ(manager->GetLevelUpBagPrize(0), "none");
  EXPECT_EQ(manager->GetLevelUpBagPrize(1), "3001");
  EXPECT_EQ(manager->GetLevelUpBagPrize(2), "3002");
  EXPECT_EQ(manager->GetLevelUpBagPrize(77), std::nullopt);
  EXPECT_EQ(Warnings("no level 77"), 1u);
}

}  // namespace
