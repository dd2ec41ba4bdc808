// The catalogue from the configuration's sheets: the parse hands its tables to
// the manager, whose records, lists and bot looks are what the pages and the
// bots see. Seeded, another process draws the same looks.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/ConfigurationSheetsBindings.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "engine/math/Random.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

namespace fs = std::filesystem;
using catalogue_test::Ids;
using F = CharacterFilterFlag;
using G = CharacterCustomizationModelSO::EquipmentUIGroups;

// Reads in binary so that bytes are compared unchanged. A file that can't be opened gives an empty
// string rather than an error, which is why SetUp asserts that the sheets are not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment variable wins. Without it, three parent steps from this source file lead past
// catalogue and customization to the root, so moving the file to another depth means changing
// their number.
fs::path SourceDir() {
  const char* dir = std::getenv("FREEKICK_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Gives each test a catalogue filled through the real parse and hand-off, instead of rows built by
// hand.
class CatalogueMilestoneTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The parsed catalogue reaches the catalogue manager as the client binds it.
    freekick::app::BindConfigurationHandOffs();
    // The pointer is not owned here; the tests use it to query the catalogue after SetUp has
    // filled it.
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    const std::string sheets = ReadFile(SourceDir() / "customization/catalogue/testdata/catalogue_sheets.json");
    ASSERT_FALSE(sheets.empty());
    Load(sheets);
    // The models built into the application: every item but the kit's cap.
    for (const char* tag : {"red tee", "blue tee", "gold tee", "dark red tee", "plain tee", "hidden tee", "red cap",
                            "blue cap", "nobody's cap", "lion shirt", "star badge"})
      catalogue->AllCharacterCustomizationModels.push_back(catalogue_test::Model(tag));
    // The models have to be in the list by now: Initialize indexes AllCharacterCustomizationModels
    // by name and attaches them to the items it builds, so names pushed later would need
    // InitLoadedItems.
    manager->ParseCustomizationList();
    manager->InitializeCharacterCustomizationManager();
  }
  // A run of bot looks, one line per bot.
  std::string DrawLooks(int32_t seed) {
    // Reseeding at the start makes the text depend on the seed and not on what was drawn before.
    // The 40 bots alternate between two characters, and the number passed with them runs from 3 to
    // 42.
    engine::Random::InitState(seed);
    std::string looks;
    for (int32_t bot = 0; bot < 40; ++bot) {
      const F character = bot % 2 == 0 ? F::ManStriker : F::WomanGoalkeeper;
      looks += catalogue->GenerateRandomEquipmentSetCSV(character, 3 + bot, false) + " | " +
               catalogue->GenerateRandomEmotesSetCSV(F::All, 3 + bot, false) + " | " +
               catalogue->GenerateWritingSet(character, 3 + bot) + " | " +
               catalogue->GenerateRandomActiveSlots(F::All, 3 + bot) + "\n";
    }
    return looks;
  }
  CharacterCustomizationManager* catalogue = nullptr;
};

TEST_F(CatalogueMilestoneTest, SheetsBecomeLinkedRecordsInSheetOrder) {
  // Ids come in the order of the rows, not by value: 1234 stands before 312, and 7 after both.
  EXPECT_EQ(catalogue->GetCustomizationItemIds(), (std::vector<int32_t>{12, 120, 1234, 312, 7, 8, 20, 21, 22, 30, 31, 40}));
  const CustomizationItemData* red = catalogue->GetCustomizationItem(12);
  EXPECT_EQ(red->package, "tees_red");  // its own package over the template's
  EXPECT_EQ(red->type->typeTag, "shirt");  // type -1 keeps the template's
  EXPECT_EQ(red->availableForCharacters, 5);
  EXPECT_EQ(red->associationTags, (std::vector<std::string>{"red", "sport"}));
  EXPECT_EQ(catalogue->GetCustomizationItem(120)->sortingOrderInUi, 0);
  EXPECT_EQ(catalogue->GetCustomizationItem(20)->availableForCharacters, 15);
  EXPECT_EQ(catalogue->GetCustomizationItem(22)->availableForCharacters, 0);
  EXPECT_EQ(catalogue->GetCustomizationItem(7)->GetDefaultItem(1)->id, 120);
  EXPECT_EQ(catalogue->GetCustomizationItem(7)->GetDefaultItem(4)->id, 12);
  EXPECT_EQ(catalogue->GetCustomizationItem(21)->GetDefaultItem()->id, 20);
  const CustomizationItemType* shirt = catalogue->GetCustomizationItemType(1);
  EXPECT_FLOAT_EQ(shirt->botEquipChance, 0.8f);
  EXPECT_FLOAT_EQ(shirt->botEquipChanceByLevel.at(2), 1.0f);
  EXPECT_EQ(shirt->unequipFallback->id, 7);
  EXPECT_FLOAT_EQ(catalogue->GetCustomizationItemType("cap")->botEquipChance, 0.5f);
  const CustomizationItemType* badge = catalogue->GetCustomizationItemType("badge");
  // The row names two excluded types and the first is unknown to the catalogue. Linked keeps its
  // place as null, so the list still has two entries and shirt stays second.
  ASSERT_EQ(badge->excludedTypes.size(), 2u);
  EXPECT_EQ(badge->excludedTypes[0], nullptr);
  EXPECT_EQ(badge->excludedTypes[1], shirt);
  EXPECT_EQ(catalogue->GetCustomizationItemGroup(1)->defaultItem->id, 7);
  EXPECT_EQ(catalogue->GetCustomizationItemGroup(3)->defaultItem, nullptr);
  ASSERT_NE(catalogue->GetCustomizationItemsOfOfficialKit(CustomizationItemData::TagHash("Lions")), nullptr);
  EXPECT_EQ(Ids(*catalogue->GetCustomizationItemsOfOfficialKit(CustomizationItemData::TagHash("Lions"))),
            (std::vector<int32_t>{30, 31}));
  // Packages are listed by first appearance. Item 12 is the first row and belongs to tees_red, so
  // that name precedes tees.
  EXPECT_EQ(catalogue->GetCustomizationItemsAssetBundlePacks(), (std::vector<std::string>{"tees_red", "tees"}));
  EXPECT_EQ(catalogue->botConfigurationData->size(), 2u);
}

TEST_F(CatalogueMilestoneTest, ThePagesListsFilterSortAndSearch) {
  // Two groups are "shirts": only the first is listed.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::ManStriker, G::shirts, false, true, false, std::nullopt)),
            (std::vector<int32_t>{7, 120, 1234, 312, 30, 12}));
  // Without sorting the group's own order shows, and item 8 is back: SortDataForUI drops items
  // whose UI order is negative, while the filter alone keeps them.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::ManStriker, G::shirts, false, false, false, std::nullopt)),
            (std::vector<int32_t>{12, 120, 1234, 312, 7, 8, 30}));
  // The blanks are trimmed and 12 is read as a number, so ids that begin with 12 match: 120, 1234
  // and 12. Item 312 merely contains it and falls out. The sorted order survives the search.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::ManStriker, G::shirts, false, true, false, std::string(" 12 "))),
            (std::vector<int32_t>{120, 1234, 12}));
  // Text that is no number is searched for in the tags, with both sides lower-cased, so the
  // capital in Red makes no difference.
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::All, G::misc, false, true, true, std::string("Red"))),
            (std::vector<int32_t>{20}));
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::ManGoalkeeper, G::misc, false, true, false, std::nullopt)),
            (std::vector<int32_t>{21, 20}));  // the kit's cap has no model
  EXPECT_EQ(Ids(catalogue->GetFilteredItems(F::ManGoalkeeper, G::misc, false, true, true, std::nullopt)),
            (std::vector<int32_t>{31, 21, 20}));
}

// The test starts its own executable again. With the output variable set, the child writes its
// looks to that file and returns before it reaches the command, which keeps it from starting
// further processes.
TEST_F(CatalogueMilestoneTest, SeededLooksRepeatInAnotherProcess) {
  const std::string looks = DrawLooks(54);
  if (const char* out = std::getenv("FREEKICK_BOT_LOOKS_OUT")) {
    std::ofstream(out, std::ios::binary) << looks;
    return;
  }
  // Checks repetition within this process first, so a failure further down points to something
  // that differs between processes.
  EXPECT_EQ(DrawLooks(54), looks);
  EXPECT_NE(DrawLooks(55), looks);
  EXPECT_NE(looks.find("Player, "), std::string::npos);

  const fs::path out = fs::path(persistentPath()) / "looks.txt";
  // Linux gives the running executable through this link, so the child is the same binary as the
  // parent.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  // The assignment in front of the command sets the variable for the child alone. The filter must
  // match this test's name exactly, or the child would run without writing the file.
  const std::string command = "FREEKICK_BOT_LOOKS_OUT='" + out.string() + "' '" + self.string() +
                              "' --gtest_filter=CatalogueMilestoneTest.SeededLooksRepeatInAnotherProcess > /dev/null 2>&1";
  // A non-zero status stops the test here, before an absent or half-written file is compared.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(out), looks);
}

}  // namespace
