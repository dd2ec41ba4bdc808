/*
 * Draws random bot looks from small catalogues and checks which items, emotes, slots and shirt
 * texts may come out. A test fills rows, calls Build to pass them to the manager and then draws; a
 * test that changes a row later builds again. Equipment draws reseed the engine's random
 * generator, so a seed stands for one repeatable result. Where the outcome is a matter of chance,
 * the tests count over many seeds and also assert that the interesting case did occur.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/math/Random.h"
#include "testing/EngineFixture.h"

namespace {

using catalogue_test::Rows;
using R = CustomizationItemRarity;
using F = CharacterFilterFlag;

bool Has(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// An absent id gives the list's size, which is past every real position, so a comparison of
// positions needs Has first.
ptrdiff_t At(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); }

class BotLooksTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  }
  void Build() {
    rows.HandTo(*catalogue);
    catalogue_test::ModelsForAll(*catalogue, rows);
  }
  // One equipment draw per seed.
  template <class Check>
  void ForSeeds(int32_t count, F characters, int32_t level, Check check) {
    for (int32_t seed = 1; seed <= count; ++seed) {
      engine::Random::InitState(seed);
      check(catalogue->GenerateRandomEquipmentSet(characters, level, false));
    }
  }
  Rows rows;
  CharacterCustomizationManager* catalogue = nullptr;
};

TEST_F(BotLooksTest, ARowWithoutExcludedTypeTagsExcludesTheTypeNamedNone) {
  rows.Type(1, "none");
  rows.Type(2, "hat");
  rows.Item(10, "x", 1);
  rows.Item(20, "cap", 2);
  // The look names no excluded tags, yet "none" must be refused: item 10 fits the character just
  // as item 20 does, and only its type's tag keeps it out.
  rows.Look(1);
  Build();
  ForSeeds(20, F::ManStriker, 0, [](const std::vector<int32_t>& set) { EXPECT_EQ(set, std::vector<int32_t>{20}); });
}

TEST_F(BotLooksTest, AKitWithAnotherCharactersItemIsNeverPlaced) {
  rows.Type(1, "shirt", "0");
  rows.Type(2, "shorts", "0");
  rows.Item(10, "kit shirt", 1, 0, R::common, 1).officialKitTag = "Lions";
  // Mask 4 does not cover ManStriker, whose bit is 1. This one piece rules out the whole Lions
  // kit, so item 10 stays away too although its own mask fits.
  rows.Item(11, "kit shorts", 2, 0, R::common, 4).officialKitTag = "Lions";
  rows.Item(20, "tiger shirt", 1, 0, R::common, 1).officialKitTag = "Tigers";
  auto& look = rows.Look(1);
  look.officialKitChance = 1;
  look.possibleOfficialKitsHashes = std::vector<int32_t>{CustomizationItemData::TagHash("Lions"),
                                                         CustomizationItemData::TagHash("Tigers")};
  Build();
  // Proves that kits are placed at all; with a type chance of 0, empty sets would satisfy the two
  // checks on Lions. The count need not reach 40, because Lions is among the possible kits as
  // well.
  int32_t tigers = 0;
  ForSeeds(40, F::ManStriker, 0, [&](const std::vector<int32_t>& set) {
    EXPECT_FALSE(Has(set, 10));
    EXPECT_FALSE(Has(set, 11));
    tigers += Has(set, 20) ? 1 : 0;
  });
  EXPECT_GT(tigers, 0);
}

TEST_F(BotLooksTest, AMultipleTypeRollsWithFallingChancesUntilTheyEnd) {
  rows.Type(1, "badge", "1", CustomizationItemTypeComboCriteria::Multiple);
  rows.Type(2, "hat", "1", CustomizationItemTypeComboCriteria::Single);
  for (int32_t id = 100; id < 120; ++id) rows.Item(id, "badge", 1);
  for (int32_t id = 200; id < 210; ++id) rows.Item(id, "hat", 2);
  rows.Look(1);
  Build();
  // Rolls at 1, 0.7, 0.49, 0.343, 0.2401 and 0.16807; the next chance is below 0.15 and ends the type.
  std::vector<int32_t> byCount(21, 0);
  ForSeeds(3000, F::ManStriker, 0, [&](const std::vector<int32_t>& set) {
    const auto badges = std::count_if(set.begin(), set.end(), [](int32_t id) { return id < 200; });
    EXPECT_EQ(set.size() - static_cast<size_t>(badges), 1u);  // one hat: Single stops after the first
    ++byCount[static_cast<size_t>(badges)];
  });
  EXPECT_EQ(byCount[0], 0);
  // Six badges need all six rolls to succeed: 1 * 0.7 * 0.49 * 0.343 * 0.2401 * 0.16807 is about
  // 0.0047, or some 14 of 3000 seeds.
  EXPECT_GT(byCount[6], 0);
  for (size_t n = 7; n < byCount.size(); ++n) EXPECT_EQ(byCount[n], 0) << n;
  // Exactly one badge means that the second roll, at 0.7, failed, which has a chance of 0.3. The
  // tolerance of 0.04 is over four standard deviations at 3000 draws.
  EXPECT_NEAR(byCount[1] / 3000.0, 0.3, 0.04);
}

TEST_F(BotLooksTest, AFirstPickDropsLaterExcludedTypesAndChangesLaterChances) {
  rows.Type(1, "hood").excludedTypesIds = std::vector<int32_t>{2};
  // Once the hood is on, the chance of type 3 falls by 1 for the rest of the draw, from certain to
  // nothing.
  rows.types.at(1)->chanceTempChanges = "3:-1";
  rows.Type(2, "hat");
  rows.Type(3, "glasses");
  rows.Item(10, "hood", 1);
  rows.Item(20, "hat", 2);
  rows.Item(30, "glasses", 3);
  rows.Look(1);
  Build();
  int32_t hatBeforeHood = 0;
  ForSeeds(60, F::ManStriker, 0, [&](const std::vector<int32_t>& set) {
    // Guards the comparisons below: without the hood, At(set, 10) would be the set's size and
    // every EXPECT_LT would pass. ASSERT leaves only this lambda, so the next seed still runs.
    ASSERT_TRUE(Has(set, 10));
    if (Has(set, 20)) {
      // The set lists items in the order of placing. A hat drawn before the hood stays; one after
      // it would break the exclusion.
      EXPECT_LT(At(set, 20), At(set, 10));
      ++hatBeforeHood;
    }
    if (Has(set, 30)) {
      EXPECT_LT(At(set, 30), At(set, 10));
    }
  });
  EXPECT_GT(hatBeforeHood, 0);
}

TEST_F(BotLooksTest, AForcedPremiumItemIsWornWithoutAnyVipOrPremiumShare) {
  rows.Type(1, "shirt", "0");
  rows.Item(10, "plain", 1, 0, R::common);
  rows.Item(11, "gold", 1, 0, R::premium);
  rows.Item(12, "diamond", 1, 0, R::vip);
  // Chance 0 keeps the shirt type from drawing by itself, so the forced item is the sole way to a
  // shirt; its rarity is not weighed against the look's shares.
  rows.Look(1).forcedItemsConfigurations = {{11}};
  Build();
  ForSeeds(30, F::ManStriker, 0, [](const std::vector<int32_t>& set) { EXPECT_EQ(set, std::vector<int32_t>{11}); });
}

TEST_F(BotLooksTest, ExcludedItemsAndUnreachableRaritiesLeaveTheTypeEmpty) {
  rows.Type(1, "shirt", "1");
  rows.Item(12, "diamond", 1, 0, R::vip);  // only VIP, with no VIP share: the rarity draw never reaches it
  rows.Type(2, "hat", "1");
  rows.Item(20, "cap", 2);
  rows.Item(21, "beret", 2);
  rows.Look(1).excludedItemsConfigurations = {{20}};
  Build();
  ForSeeds(10, F::ManStriker, 0, [](const std::vector<int32_t>& set) { EXPECT_EQ(set, std::vector<int32_t>{21}); });
}

TEST_F(BotLooksTest, WithoutAUsableRowTheLookFallsBack) {
  rows.Type(1, "shirt", "0");
  rows.Type(2, "hat", "0").unequipFallback = 20;
  rows.Item(10, "tee", 1);
  rows.Item(20, "cap", 2);
  rows.Item(21, "beret", 2, 0, R::common, 2);
  rows.Look(1, static_cast<int32_t>(F::Goalkeeper));
  Build();
  ForSeeds(10, F::ManStriker, 4, [](const std::vector<int32_t>& set) {
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back(), 20);  // a type with a fallback always gets one of the character's items
  });
  EXPECT_TRUE(catalogue->GenerateRandomEmotesSet(F::ManStriker, 4, false).empty());
  EXPECT_EQ(catalogue->GenerateRandomActiveSlots(F::ManStriker, 4), "1,2,3");
  // With no row for the character, the number follows from the characters asked for: 1 for
  // ManStriker, 10 for Striker.
  EXPECT_EQ(catalogue->GenerateWritingSet(F::ManStriker, 4), "Player, 1");
  EXPECT_EQ(catalogue->GenerateWritingSet(F::Striker, 4), "Player, 10");
}

TEST_F(BotLooksTest, SetsAreWrittenAsText) {
  EXPECT_EQ(CharacterCustomizationManager::ToCSV({}), "empty");
  EXPECT_EQ(CharacterCustomizationManager::ToCSV({105, 600}), "105,600");
  Build();
  EXPECT_EQ(catalogue->GenerateRandomEquipmentSetCSV(F::ManStriker, false), "empty");
}

TEST_F(BotLooksTest, EmotesKeepDefaultsWhenTheDrawFallsOutsideTheShares) {
  auto& look = rows.Look(1);
  look.commonEmotePercentage = 10;
  look.premiumEmotePercentage = 0;
  look.vipEmotePercentage = 0;
  Build();
  using T = EmoteSystem::EmoteType;
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.AddEmote({.id = 36000, .tag = "wave", .type = T::MatchMaking, .foundInBags = true, .rarity = R::common});
  emotes.AddEmote({.id = 36001, .tag = "dance", .type = T::Victory, .foundInBags = true, .rarity = R::premium});
  emotes.AddEmote({.id = 36002, .tag = "bow", .type = T::Victory, .foundInBags = true, .rarity = R::common,
                   .botEquipChanceMultiplier = 2});
  int32_t defaults = 0;
  for (int32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    // Repeats, in the same order, the random calls that the emote draw makes first: one for the
    // row, even with a single row, then one for the rarity. A change to that order in
    // GenerateRandomEmotesSet would invalidate the prediction.
    engine::Random::Range(0, 1);  // the row choice
    // The 10 percent for common takes the top of the range, so a value of 0.95 draws common emotes
    // and 0.5 leaves the defaults.
    const bool onlyDefaults = engine::Random::value() < 0.9f;
    engine::Random::InitState(seed);
    const std::vector<int32_t> set = catalogue->GenerateRandomEmotesSet(F::All, 0, false);
    SCOPED_TRACE(seed);
    if (onlyDefaults) {
      EXPECT_EQ(set, (std::vector<int32_t>{35001, 35000}));
      ++defaults;
    } else {
      EXPECT_EQ(set, (std::vector<int32_t>{36000, 36002}));  // common only; the premium emote is never drawn
    }
  }
  EXPECT_GT(defaults, 150);
  EXPECT_LT(defaults, 200);
  EXPECT_EQ(catalogue->GenerateRandomEmotesSetCSV(F::All, 0, false).find(","), 5u);
}

TEST_F(BotLooksTest, SelectedSlotsFollowTheOptionsShares) {
  rows.Look(1).ReadActiveSlotsPercentages(R"(100:"1,2", 0:"1,2,3,4")");
  // Characters 0 matches nobody, so this row never supplies the player's slots, whichever seed is
  // used.
  rows.Look(2, 0).usePlayerActiveSlots = true;
  Build();
  for (int32_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    EXPECT_EQ(catalogue->GenerateRandomActiveSlots(F::All, 0), "1,2");
  }
  rows.looks.at(1)->usePlayerActiveSlots = true;
  Build();
  EXPECT_EQ(catalogue->GenerateRandomActiveSlots(F::All, 0), "1,2,3");  // the slot store's default
  CharacterCustomizationManager::hooks().playerSelectedSlots = [] { return std::string("1,4,5"); };
  EXPECT_EQ(catalogue->GenerateRandomActiveSlots(F::All, 0), "1,4,5");
}

TEST_F(BotLooksTest, ShirtTextsAndTheirFilter) {
  rows.Look(1).randomNumberChance = 1;
  Build();
  const std::string text = catalogue->GenerateWritingSet(F::ManStriker, 0);
  ASSERT_EQ(text.rfind("Player, ", 0), 0u);
  const auto number = std::stoi(text.substr(8));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 100);

  std::vector<std::string> shirt = {"Zoë #10!", "#10!"};
  catalogue->FilterStringsForWriting(shirt);
  EXPECT_EQ(shirt, (std::vector<std::string>{"Zoë 10", "10"})) << "the number keeps its digits only";

  // The unclosed parenthesis is found during Build, which logs it; filtering then works as with
  // the default pattern.
  CharacterCustomizationManager::hooks().shirtTextPattern = [] { return std::optional<std::string>("([a-z]+"); };
  Build();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "shirt-text pattern does not compile"));
  EXPECT_EQ(catalogue->FilterStringForWriting(0, "Zoë #10!"), "Zoë 10");
  CharacterCustomizationManager::hooks().shirtTextPattern = [] { return std::optional<std::string>("[0-9]"); };
  Build();
  EXPECT_EQ(catalogue->FilterStringForWriting(0, "Zoë #10!"), "Zoë #!");
  // A configured pattern that runs past the match limit: the default pattern cleans the name instead.
  CharacterCustomizationManager::hooks().shirtTextPattern = [] { return std::optional<std::string>("(a+)+$"); };
  Build();
  // Leaves room for the 41 characters of the input, so that only the pattern can shorten it.
  catalogue->maxWritingCharacters = 64;
  EXPECT_EQ(catalogue->FilterStringForWriting(0, std::string(40, 'a') + "!"), std::string(40, 'a'));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "shirt-text filter failed"));
}

}  // namespace
