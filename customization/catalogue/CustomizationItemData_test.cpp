/*
 * Checks the parsing, hashing and scoring of the catalogue's records, and some of the
 * configuration rows behind them, without a scene or a catalogue manager. Most tests run a table
 * of texts with expected results and trace the current case, so a failure names its row. Items are
 * built by hand with little more than an id, because that is all the default item lookup needs.
 * Pairs such as "Striker:600" resolve only while the character flag enum is registered with the
 * type registry.
 */
#include "customization/catalogue/CustomizationItemData.h"

#include <gtest/gtest.h>

#include "config/records/CustomizationBotConfiguration.h"

namespace {

using Items = OrderedMap<int32_t, std::shared_ptr<CustomizationItemData>>;

// The map owns the records, and configured items point into them, so it must outlive each item
// tested against it.
Items Catalogue(std::initializer_list<int32_t> ids) {
  Items items;
  for (int32_t id : ids) {
    auto item = std::make_shared<CustomizationItemData>();
    item->id = id;
    items.Add(id, item);
  }
  return items;
}

// No character selects the overload without a filter, which accepts only a pair for All. The
// result is an id instead of a pointer, so it can be compared with the table.
std::optional<int32_t> DefaultFor(const CustomizationItemData& item, std::optional<CharacterFilterFlag> character) {
  const CustomizationItemData* found =
      character ? item.GetDefaultItem(static_cast<int32_t>(*character)) : item.GetDefaultItem();
  return found != nullptr ? std::optional<int32_t>(found->id) : std::nullopt;
}

TEST(CustomizationItemDataTest, DefaultItemTextsGivePairsPerCharacter) {
  const Items items = Catalogue({105, 106, 600, 601});
  // Lacks 105, to show that a well-formed id which names no item gives no default.
  const Items without105 = Catalogue({106});
  struct Case {
    const char* text;
    const Items* catalogue;
    std::optional<CharacterFilterFlag> character;
    std::optional<int32_t> expected;
  };
  using F = CharacterFilterFlag;
  // In the last row Referee is no flag, x is no number and 999 is not in the catalogue. Only
  // All:106 is left, and it reaches ManStriker by a shared bit.
  const Case cases[] = {
      {"105", &items, std::nullopt, 105},
      {"105", &items, F::WomanGoalkeeper, 105},  // a pair for All serves every character
      {"105", &without105, std::nullopt, std::nullopt},
      {"105,106", &items, F::ManStriker, std::nullopt},  // plain ids count only as the whole text
      {"none", &items, F::ManStriker, std::nullopt},
      {"", &items, F::ManStriker, std::nullopt},
      {"Striker:600,ManStriker:601", &items, F::ManStriker, 601},  // the exact pair wins over the earlier overlap
      {"Striker:600,ManStriker:601", &items, F::WomanStriker, 600},
      {"Striker:600,ManStriker:601", &items, F::ManGoalkeeper, std::nullopt},
      {"Striker:600,ManStriker:601", &items, std::nullopt, std::nullopt},
      {"Referee:600,ManStriker:x,ManStriker:999,All:106", &items, F::ManStriker, 106},  // bad entries dropped one by one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CustomizationItemData item;
    item.ConfigureDefaultItems(c.text, *c.catalogue);
    EXPECT_EQ(DefaultFor(item, c.character), c.expected);
  }
}

TEST(CustomizationItemDataTest, ChanceTextsOfATypeGiveBaseAndPerRowChances) {
  struct Case {
    const char* text;
    float base;
    std::vector<std::pair<int32_t, float>> byRow;
  };
  // "none" is not empty, so its base is 0 and not 0.5. In the last row x is skipped, 0.7 becomes
  // the base, and 1:y adds no level because its chance cannot be read.
  const Case cases[] = {
      {"", 0.5f, {}},
      {"none", 0.0f, {}},
      {"2:0.9", 0.0f, {{2, 0.9f}}},
      {"0.3;4:0.8", 0.3f, {{4, 0.8f}}},
      {"x;0.7;1:y", 0.7f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CustomizationItemType type;
    type.ReadBotEquipChance(c.text);
    EXPECT_FLOAT_EQ(type.botEquipChance, c.base);
    // The loop below looks only at expected rows, so the size check is what catches an extra one.
    ASSERT_EQ(type.botEquipChanceByLevel.size(), c.byRow.size());
    for (const auto& [row, chance] : c.byRow) EXPECT_FLOAT_EQ(type.botEquipChanceByLevel.at(row), chance);
  }
  CustomizationItemType type;
  // "bad" and "7" have no colon, so two of the four entries remain.
  type.ReadChanceTempChanges("12:-0.5;14:0.2;bad;7");
  ASSERT_EQ(type.chanceTempChanges.size(), 2u);
  EXPECT_FLOAT_EQ(type.chanceTempChanges.at(12), -0.5f);
  EXPECT_FLOAT_EQ(type.chanceTempChanges.at(14), 0.2f);
}

TEST(CustomizationItemDataTest, KitHashIsCachedOnlyForATag) {
  CustomizationItemData plain;
  EXPECT_EQ(plain.GetOfficialKitHash(), -1);
  // Asked a second time to show that the first call did not store the hash of an empty tag.
  EXPECT_EQ(plain.GetOfficialKitHash(), -1);
  EXPECT_FALSE(plain.HasOfficialKit());
  CustomizationItemData kit;
  kit.officialKitTag = "Blue Lions";
  EXPECT_EQ(kit.GetOfficialKitHash(), CustomizationItemData::TagHash("Blue Lions"));
  EXPECT_TRUE(kit.IsOfOfficialKit(CustomizationItemData::TagHash("Blue Lions")));
  EXPECT_FALSE(kit.IsOfOfficialKit(CustomizationItemData::TagHash("Red")));
  // Prints the id and the item's own tag, both still at their defaults; the kit tag plays no part.
  EXPECT_EQ(kit.ToString(), "0()");
}

TEST(CustomizationItemDataTest, TagHashesMergeOnceAndScoreCounts) {
  CustomizationItemData item;
  item.associationTags = {"red", "stripes"};
  // Starts with one hash the item lacks. The first merge brings the list to three, and the second
  // adds nothing.
  std::vector<int32_t> bot = {CustomizationItemData::TagHash("blue")};
  item.AddTagHashes(bot);
  item.AddTagHashes(bot);
  EXPECT_EQ(bot.size(), 3u);
  EXPECT_EQ(item.GetAssociationTagHashes().size(), 2u);  // built once
  EXPECT_EQ(item.GetScore({CustomizationItemData::TagHash("red")}), 1);
  // The list holds three hashes, but blue is not one of the item's tags, so the score is 2.
  EXPECT_EQ(item.GetScore(bot), 2);
  EXPECT_EQ(item.GetLastScore(), 2);
}

TEST(CustomizationItemDataTest, GroupTagsMustBeExactNames) {
  using G = CharacterCustomizationModelSO::EquipmentUIGroups;
  using C = CharacterCustomizationModelSO::EquipmentUICategories;
  CustomizationItemGroup group;
  group.ReadTags("shoes", "addon");
  EXPECT_EQ(group.group, G::shoes);
  EXPECT_EQ(group.category, C::addon);
  // The same group is read again, so this also shows that shoes and addon do not survive a text
  // that fails to match. The capital S alone is enough to miss.
  group.ReadTags("Shoes", "hats");
  EXPECT_EQ(group.group, G::skins);
  EXPECT_EQ(group.category, C::style);
  // The raw text is kept even though the group fell back to skins.
  EXPECT_EQ(group.groupTag, "Shoes");
}

TEST(CharacterCustomizationJsonDataTest, ATemplateGivesEverythingButTheIdAndTheTag) {
  CharacterCustomizationJsonData shirt;
  shirt.id = 1;
  shirt.tag = "template";
  shirt.typeId = 4;
  shirt.package = "shirts";
  shirt.saveFallback = true;
  shirt.defaultItemIdConfiguration = "105";
  shirt.characterMask = shirt.availableForCharacters = 5;
  CharacterCustomizationJsonData item;
  item.id = 12;
  item.tag = "Red Shirt";
  // The id and tag are set before the copy, so the checks show that it leaves them alone.
  item.CopyFromTemplate(shirt);
  EXPECT_EQ(item.id, 12);
  EXPECT_EQ(item.tag, "Red Shirt");
  EXPECT_EQ(item.typeId, 4);
  EXPECT_EQ(item.package, std::optional<std::string>("shirts"));
  EXPECT_TRUE(item.saveFallback);
  EXPECT_EQ(item.defaultItemIdConfiguration, "105");
  EXPECT_EQ(item.availableForCharacters, 5);
  // This first call fixes the lower-case form, which is why the new tag below no longer changes
  // it.
  EXPECT_EQ(item.TagToLower(), "red shirt");
  item.tag = "changed";
  EXPECT_EQ(item.TagToLower(), "red shirt");  // computed once and kept
}

TEST(CustomizationBotConfigurationTest, LevelRangesAndCharacters) {
  struct Case {
    int32_t from, to, mask, characters, level;
    bool usable;
  };
  // The lower level is included and the upper one is not: 3 to 6 accepts 5 and refuses 6. An upper
  // level of 0 sets no limit, so 3 to 0 accepts 300. The character must also share a bit with the
  // mask: 2 and 1 share none, 5 and 4 share 4.
  const Case cases[] = {
      {3, 0, 15, 1, 3, true},   {3, 0, 15, 1, 300, true}, {3, 0, 15, 1, 2, false},
      {3, 6, 15, 1, 5, true},   {3, 6, 15, 1, 6, false},  {0, 1, 15, 1, 0, true},
      {0, 1, 15, 1, 1, false},  {0, 0, 2, 1, 4, false},   {0, 0, 5, 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << " level " << c.level);
    CustomizationBotConfiguration row;
    row.fromLevel = c.from;
    row.toLevel = c.to;
    row.characterMask = c.mask;
    EXPECT_EQ(row.CanBeUsed(c.characters, c.level), c.usable);
  }
  CustomizationBotConfiguration row;
  // 70 and 140 together exceed the whole, so the vip share is held at 100 and the common share at
  // 0 instead of going negative.
  row.premiumPercentage = 70;
  row.vipPercentage = 140;
  EXPECT_EQ(row.GetVipProbability(), 100);
  EXPECT_EQ(row.GetCommonProbability(), 0);
}

TEST(CustomizationBotConfigurationTest, SlotOptionsAreReadFromQuotedLists) {
  CustomizationBotConfiguration row;
  // Commas inside the quotes belong to the value, while the one between them separates two
  // options. The spaces around the colon and at the start of the first value must not matter.
  row.ReadActiveSlotsPercentages(R"(70: "  1,2,3", 30 :"1,2,3,4")");
  ASSERT_TRUE(row.activeSlotsPercentages.has_value());
  ASSERT_EQ(row.activeSlotsPercentages->size(), 2u);
  EXPECT_EQ((*row.activeSlotsPercentages)[0].value, "1,2,3");
  EXPECT_EQ((*row.activeSlotsPercentages)[1].percentage, 30);
  row.ReadActiveSlotsPercentages("nothing quoted");  // no match leaves the field as it was
  EXPECT_EQ(row.activeSlotsPercentages->size(), 2u);
  // Unlike a text without a match, an empty text clears the options.
  row.ReadActiveSlotsPercentages("");
  EXPECT_FALSE(row.activeSlotsPercentages.has_value());
}

}  // namespace
