/*
 * Checks the slot tables twice: on small hand-made rows with duplicates and gaps, then on the rows
 * the main scene carries. The hand-made cases pin down the lookup rules, and the scene case pins
 * down the data that menus and matches depend on.
 */
#include "customization/character/SlotToCharactersAssociator.h"

#include <gtest/gtest.h>

#include "customization/character/SelectableCharactersToSlots.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace {

using F = CharacterFilterFlag;

class SlotTablesTest : public EngineFixture {};

TEST_F(SlotTablesTest, RowsAnswerInAuthoringOrder) {
  auto* strikers = CreateWith<CharacterCustomizationHandler>("strikers");
  auto* keeper = CreateWith<CharacterCustomizationHandler>("keeper");
  auto* table = CreateWith<SlotToCharactersAssociator>("slots");
  // Slot 3 appears twice, strikers three times, and slot 5 has no handler, so first-row answers,
  // duplicates and empty rows can be told apart below.
  table->Associations = {{2, F::ManStriker, strikers}, {3, F::ManGoalkeeper, keeper}, {4, F::WomanStriker, strikers},
                         {5, F::WomanGoalkeeper, {}},  {3, F::WomanGoalkeeper, strikers}};
  const auto& handlers = table->GetAllCustomizationHandlers();
  // Slot 5 adds no null to the list and, having no path, does not keep it from being stored.
  EXPECT_EQ(handlers, (std::vector<CharacterCustomizationHandler*>{strikers, keeper}));
  // With the rows gone a rebuild would come out empty, so a size of 2 proves the stored list is
  // served.
  table->Associations.clear();
  EXPECT_EQ(&table->GetAllCustomizationHandlers(), &handlers);  // built once
  EXPECT_EQ(table->GetAllCustomizationHandlers().size(), 2u);
  // The lookups below read the rows themselves, not the stored list, so the rows have to be back.
  table->Associations = {{2, F::ManStriker, strikers}, {3, F::ManGoalkeeper, keeper}, {4, F::WomanStriker, strikers},
                         {5, F::WomanGoalkeeper, {}},  {3, F::WomanGoalkeeper, strikers}};

  EXPECT_EQ(table->GetAllSlotsForCustomizationHandler(strikers), (std::vector<int32_t>{2, 4, 3}));
  EXPECT_TRUE(table->GetAllSlotsForCustomizationHandler(nullptr) == std::vector<int32_t>{5});
  EXPECT_EQ(table->GetCharacterForSlotId(3), F::ManGoalkeeper);  // the first row of a slot answers
  EXPECT_EQ(table->GetCustomizationHandlerForSlot(3), keeper);
  EXPECT_EQ(table->GetCharacterForSlotId(5), F::WomanGoalkeeper);  // a row without a handler still answers
  EXPECT_EQ(table->GetCharacterForSlotId(9), F::None);
  EXPECT_EQ(table->GetCustomizationHandlerForSlot(9), nullptr);
  // The Striker mask shares a bit with both striker rows; ManStriker alone narrows it to slot 2.
  EXPECT_EQ(table->GetSlotsForCharacter(static_cast<int32_t>(F::Striker)), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(table->GetSlotsForCharacter(static_cast<int32_t>(F::ManStriker)), (std::vector<int32_t>{2}));
  EXPECT_TRUE(table->GetSlotsForCharacter(0).empty());
}

TEST_F(SlotTablesTest, SelectableGroupsMatchWholeValues) {
  auto* groups = CreateWith<SelectableCharactersToSlots>("groups");
  // If a shared bit were enough, the ManStriker row in front could answer for Male with 9; of the
  // two Male rows the first one counts.
  groups->associations = {{F::ManStriker, {9}}, {F::Male, {2, 3}}, {F::Male, {7}}};
  ASSERT_NE(groups->GetSlotsForCharacterFilter(F::Male), nullptr);
  EXPECT_EQ(*groups->GetSlotsForCharacterFilter(F::Male), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(groups->GetSlotsForCharacterFilter(F::Female), nullptr);  // no list at all, not an empty one
}

TEST_F(SlotTablesTest, TheMainSceneCarriesThePlayersAndTheOpponentsTables) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("main"));
  auto* player = rerora::PlayerCustomizationDataManager::Get();
  auto* opponent = rerora::OpponentCustomizationDataManager::Get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(opponent, nullptr);
  ASSERT_NE(player->MyCharacters.get(), nullptr);
  ASSERT_NE(opponent->MyCharacters.get(), nullptr);
  // Player and opponent must not share one table, even though the loop below expects the same
  // characters by slot in both.
  EXPECT_NE(player->MyCharacters.get(), opponent->MyCharacters.get());
  for (SlotToCharactersAssociator* table : {player->MyCharacters.get(), opponent->MyCharacters.get()}) {
    EXPECT_EQ(table->GetCharacterForSlotId(2), F::ManStriker);
    EXPECT_EQ(table->GetCharacterForSlotId(3), F::ManGoalkeeper);
    EXPECT_EQ(table->GetCharacterForSlotId(4), F::WomanStriker);
    EXPECT_EQ(table->GetCharacterForSlotId(5), F::WomanGoalkeeper);
  }
  const SelectableCharactersToSlots* groups = player->SelectableCharactersToSlots.get();
  ASSERT_NE(groups, nullptr);
  struct Case {
    F filter;
    std::vector<int32_t> slots;
  };
  // The groups have to agree with the table above: 2 and 4 are the strikers, 3 and 5 the
  // goalkeepers.
  for (const Case& c : {Case{F::Male, {2, 3}}, Case{F::Female, {4, 5}}, Case{F::Striker, {2, 4}}}) {
    ASSERT_NE(groups->GetSlotsForCharacterFilter(c.filter), nullptr);
    EXPECT_EQ(*groups->GetSlotsForCharacterFilter(c.filter), c.slots);
  }
  // Lookups can pass while something else logged an error, so the log is checked as well.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
