// The customisation catalogue in the shipped client: each session state hands
// the packaged sheets to the start-up scene's catalogue, which links them and
// filters shirt texts with the configured pattern.

#include <cstdint>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "config/ConfigurationManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;

class CatalogueJourneyTest : public ClientFixture {};

TEST_F(CatalogueJourneyTest, EachSessionStateBuildsTheCatalogueFromThePackagedSheets) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_EQ(catalogue->GetCustomizationItemIds().size(), 9u);
  const CustomizationItemData* red = catalogue->GetCustomizationItem(100);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(red->type, nullptr);
  EXPECT_EQ(red->type->typeTag, "shirt");
  EXPECT_EQ(catalogue->GetCustomizationItemType("shirt")->unequipFallback, red);
  EXPECT_EQ(catalogue->GetCustomizationItemGroup(1)->defaultItem, red);
  // The bundle manager of the start-up scene listens for the catalogue's bundles.
  ASSERT_NE(CustomizationDownloadsManager::Get(), nullptr);
  EXPECT_FALSE(catalogue->GetCustomizationItemsAssetBundlePacks().empty());
  // The main scene's appliers hold the slot tables.
  ASSERT_NE(rerora::PlayerCustomizationDataManager::Get(), nullptr);
  EXPECT_EQ(rerora::PlayerCustomizationDataManager::Get()->MyCharacters->GetCharacterForSlotId(4), CharacterFilterFlag::WomanStriker);

  // Bots of the packaged rows: no model is cached yet, so they wear nothing but still get a look.
  EXPECT_EQ(catalogue->GenerateRandomEquipmentSetCSV(CharacterFilterFlag::ManStriker, 5, true), "empty");
  const std::string slots = catalogue->GenerateRandomActiveSlots(CharacterFilterFlag::All, 5);
  EXPECT_TRUE(slots == "1,2" || slots == "1,2,3") << slots;
  EXPECT_EQ(catalogue->FilterStringForWriting(0, "Zoë #10!"), "Zoë 10");
  // A row serves the levels below its upper bound: the packaged rows leave no bot level
  // (bots are drawn below 150) to the rowless look.
  for (int32_t level = 0; level < 150; ++level) {
    EXPECT_NE(catalogue->FindBotConfiguration(CharacterFilterFlag::All, level), nullptr) << "bot level " << level;
  }

  // The configured pattern is read at each build.
  ConfigurationManager* config = ConfigurationManager::Instance();
  config->generalDictionary->Set("regexNameOnShirt", QRT::JSON::Json::Deserialize(R"({"_value": "[0-9]+"})"));
  config->InitializeCharacterCustomizationManager();
  EXPECT_EQ(catalogue->FilterStringForWriting(0, "Zoë #10!"), "Zoë #!");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(CatalogueJourneyTest, TheUnwiredListNamesTheCataloguesLeastForms) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, "CharacterCustomizationHandler"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "UIChat::Hooks::headPosition"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "UIChat::Hooks::isWomanCharacter"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, "BundleIdsServerSyncher"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "CharacterCustomizationManager::Hooks::playerSelectedSlots"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, "CharacterCustomizationManager"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, "CustomizationDownloadsManager"));
}

}  // namespace
