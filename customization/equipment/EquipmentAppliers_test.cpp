/*
 * Runs the player's and the opponent's appliers on four bodies and checks what each body ends up
 * wearing. The fixture builds the catalogue, the holder and the bodies, then the appliers, and
 * steps once so that they listen. A test feeds preferences or server data through the holder; the
 * read reaches the appliers, which dress the bodies of the selected slots, and the test looks at
 * the bodies or asks the applier. What a slot stores and whether it is selected are separate, so
 * several tests fill an unselected slot to show that it has no effect.
 */
#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Transform.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"
#include "protocol/player.pb.h"

namespace {

using Holder = PlayerCustomizationDataHolder;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using F = CharacterFilterFlag;
using Action = rerora::PlayerCustomizationDataManager::EquipAction;

// Two bodies (a striker serving slots 2 and 4, a keeper serving 3 and 5) and
// the ball slot 1, for the player and for the opponent; a catalogue of shirts
// (any character), a striker-only boot and a keeper-only glove.
class AppliersTest : public PreferenceStoreFixture {
 protected:
  // The order matters: the user's data must be ready before a test saves to it, and the appliers
  // need their tables set before the step in which they start to listen.
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Prefs::InitializeUser("u1");
    // The user's data becomes ready some time after InitializeUser, so the setup pumps until it is
    // there and stops the test if it never comes.
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
    rows.Type(1, "shirt");
    rows.Type(2, "boots");
    rows.Type(3, "gloves");
    rows.Item(100, "shirt_red", 1);
    // The packages differ on purpose: "kits" is one that can be fetched and ranked, while "none"
    // on the next row must not turn up in a bundle list.
    rows.Item(101, "shirt_blue", 1).package = "kits";
    rows.Item(102, "shirt_gold", 1).package = "none";
    rows.Item(200, "boots_a", 2, 0, CustomizationItemRarity::common, static_cast<int32_t>(F::Striker));
    rows.Item(300, "gloves_a", 3, 0, CustomizationItemRarity::common, static_cast<int32_t>(F::Goalkeeper));
    rows.HandTo(*catalogue);
    catalogue_test::ModelsForAll(*catalogue, rows);
    holder = CreateObject("store")->AddComponent<Holder>();
    bundles = CreateWith<CustomizationDownloadsManager>("bundles");

    striker = Body("Striker", F::ManStriker);
    keeper = Body("Keeper", F::ManGoalkeeper);
    opponentStriker = Body("OpponentStriker", F::ManStriker);
    opponentKeeper = Body("OpponentKeeper", F::ManGoalkeeper);
    auto* mine = Table("slots", striker, keeper);
    auto* groups = CreateWith<SelectableCharactersToSlots>("groups");
    // The slots to swap when the gender changes. Slot 1, the ball, is in neither group and so
    // stays selected through a change.
    groups->associations = {{F::Male, {2, 3}}, {F::Female, {4, 5}}};
    applier = CreateWith<rerora::PlayerCustomizationDataManager>("applier");
    applier->MyCharacters = mine;
    applier->SelectableCharactersToSlots = groups;
    opponent = CreateWith<rerora::OpponentCustomizationDataManager>("opponent");
    opponent->MyCharacters = Table("opponentSlots", opponentStriker, opponentKeeper);
    Step();  // both appliers start listening
    bundles->EvaluateCachedBundles();  // nothing cached: the cache is known
  }

  // ThisCharacter is where the body starts; an applier may change it later, when a slot of the
  // other gender is put on the same body.
  CharacterCustomizationHandler* Body(const char* name, F character) {
    engine::GameObject* body = engine::GameObject::Create(name);
    auto* handler = body->AddComponent<CharacterCustomizationHandler>();
    handler->ThisCharacter = character;
    handler->allowDelayedBlitting = false;
    return handler;
  }

  // Slots 2 and 4 share body s, and 3 and 5 share body k, so a change of gender reuses the bodies
  // instead of needing two more. Slot 1 has no body, as nobody wears the ball.
  SlotToCharactersAssociator* Table(const char* name, CharacterCustomizationHandler* s, CharacterCustomizationHandler* k) {
    auto* table = CreateWith<SlotToCharactersAssociator>(name);
    table->Associations = {{1, F::None, {}}, {2, F::ManStriker, s}, {3, F::ManGoalkeeper, k},
                           {4, F::WomanStriker, s}, {5, F::WomanGoalkeeper, k}};
    return table;
  }

  // Saves the selection, the items and the shirt texts, then has the holder read them, which is
  // what sets the appliers to work. The three keys are written on each call, so leaving out the
  // writings clears those of an earlier call.
  void StoreAndRead(const std::string& slots, const std::vector<std::pair<int32_t, std::string>>& items,
                    const std::vector<std::pair<int32_t, std::string>>& writings = {}) {
    Prefs::SaveString(Holder::PLAYER_PREF_ACTIVE_SLOTS, slots);
    Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, Holder::WriteSlotText(items));
    Prefs::SaveString(Holder::PLAYER_PREF_WRITING_KEY, Holder::WriteSlotText(writings));
    holder->ReadPlayerDataFromPrefs(false);
  }

  catalogue_test::Rows rows;
  CharacterCustomizationManager* catalogue = nullptr;
  Holder* holder = nullptr;
  CustomizationDownloadsManager* bundles = nullptr;
  CharacterCustomizationHandler* striker = nullptr;
  CharacterCustomizationHandler* keeper = nullptr;
  CharacterCustomizationHandler* opponentStriker = nullptr;
  CharacterCustomizationHandler* opponentKeeper = nullptr;
  rerora::PlayerCustomizationDataManager* applier = nullptr;
  rerora::OpponentCustomizationDataManager* opponent = nullptr;
};

TEST_F(AppliersTest, AReadOfTheStoreDressesEachBodyFromItsFirstSelectedSlot) {
  // Slot 4 is stored but not selected, so its item 102 must stay off the striker until the gender
  // changes.
  StoreAndRead("1,2,3", {{2, "100,200"}, {3, "101,300"}, {4, "102"}}, {{2, "Jo, 9"}});
  EXPECT_EQ(*striker->GetEquippedItems(), (std::vector<int32_t>{100, 200}));
  EXPECT_EQ(*keeper->GetEquippedItems(), (std::vector<int32_t>{101, 300}));
  ASSERT_NE(striker->GetWritingInstances(), nullptr);
  // The stored "Jo, 9" is split at the comma and the space is dropped.
  EXPECT_EQ(*striker->GetWritingInstances(), (std::vector<std::string>{"Jo", "9"}));
  EXPECT_TRUE(applier->AreAllEquippedItemsLoaded(false));
  EXPECT_EQ(applier->GetActiveGender(), F::Male);

  // The woman striker's slot 4 comes in for slot 2: the body changes character and wears slot 4.
  applier->ChangeActiveGender(F::Male, F::Female);
  // Slots 2 and 3 give way to 4 and 5, and the ball slot 1 is kept.
  EXPECT_EQ(*holder->GetActiveSlotsForPlayer(), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(striker->ThisCharacter, F::WomanStriker);
  EXPECT_EQ(keeper->ThisCharacter, F::WomanGoalkeeper);
  // Slot 4 replaces the outfit as a whole: nothing of 100 and 200 from slot 2 is left.
  EXPECT_EQ(*striker->GetEquippedItems(), (std::vector<int32_t>{102}));
  EXPECT_EQ(applier->GetActiveGender(), F::Female);
}

TEST_F(AppliersTest, BestFitEquipsOnTheFirstCharacterWithASelectedSlotAndTogglesOff) {
  StoreAndRead("1,2,3", {{2, "100"}, {3, "101"}});
  // The characters are tried in the order given. The keeper has the selected slot 3, so the search
  // ends there, and the refusal does not move on to the striker, who could wear the boots.
  EXPECT_FALSE(applier->BestFitEquipUnequip(200, Action::Equip, {F::Goalkeeper, F::Striker}))
      << "the keeper cannot wear boots: only its slot is tried";
  EXPECT_EQ(holder->GetDataCSV(3), "101") << "a refused equip leaves the store";
  EXPECT_TRUE(applier->BestFitEquipUnequip(200, Action::Equip, {F::Striker}));
  EXPECT_EQ(holder->GetDataCSV(2), "100,200");
  EXPECT_TRUE(Prefs::GetString(Holder::PLAYER_PREF_EQUIPMENT_KEY, "").find("100,200") != std::string::npos)
      << "the change is sent, which stores it";
  EXPECT_TRUE(applier->BestFitIsEquipped(catalogue->GetCustomizationItem(200), {F::Striker}));
  // False is no refusal here: the toggle took off the boots that were on, and the result tells
  // that the item is no longer worn. The next line confirms the removal.
  EXPECT_FALSE(applier->BestFitEquipUnequip(200, Action::Toggle, {F::Striker}));
  EXPECT_EQ(holder->GetDataCSV(2), "100");
  // The woman striker's slot is 4, which is not among the selected 1, 2 and 3.
  EXPECT_FALSE(applier->BestFitEquipUnequip(100, Action::Equip, {F::WomanStriker})) << "no selected slot fits";
  EXPECT_FALSE(applier->BestFitEquipUnequip(999, Action::Equip, {F::Striker})) << "not a catalogue item";
}

TEST_F(AppliersTest, QuestionsOnTheBallSlotAndOnUnselectedSlots) {
  BallsManager* balls = CreateWith<BallsManager>("balls");
  auto data = std::make_shared<BallJsonData>();
  data->id = 5006;
  data->QuantityId = 6006;
  data->PowerLevelString = data->AccuracyLevelString = data->CurveLevelString = {3};
  // The ball with id 5006 is registered before the read, so the ball slot has a known ball to
  // hold.
  balls->initialize({{5006, data}});
  CreateWith<BallsCustomizationDataManager>("cosmetics");
  StoreAndRead("1,2,3", {{1, "5006"}, {2, "100"}, {4, "102"}});
  EXPECT_TRUE(applier->IsEquipped(1, 5006, false));
  EXPECT_FALSE(applier->IsEquipped(1, 5000, false));
  EXPECT_TRUE(applier->IsEquippable(1, 123)) << "the ball slot takes any ball";
  EXPECT_TRUE(applier->IsEquipped(2, 100, false));
  // Item 102 is stored in slot 4, so the false answer comes from the selection and not from
  // missing data.
  EXPECT_FALSE(applier->IsEquipped(4, 102, true)) << "slot 4 is not selected";
  EXPECT_FALSE(applier->Equip(4, 100));
  // -1 is the answer for no fitting slot, so a caller must test for it before using the result as
  // a slot number.
  EXPECT_EQ(applier->GetBestFitActiveSlotForCharacter(F::WomanStriker), -1);
  EXPECT_EQ(applier->GetCustomBadgeIfAny(F::Striker), nullptr);
}

TEST_F(AppliersTest, TheBadgeIsTheFirstWornOfficialKitBadgeInWearingOrder) {
  auto badge = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  StoreAndRead("1,2,3", {{2, "100,200"}, {3, "101,300"}});
  EXPECT_EQ(applier->GetCustomBadgeIfAny(F::Striker), nullptr) << "no worn item has one";
  // The badge sits on the second worn item: shirt 100 comes first, has none and is passed over.
  // The keeper wears 101 and 300, so the striker's badge must not show up there.
  catalogue->GetCustomizationItem(200)->model->officialKitSprite = badge;
  EXPECT_EQ(applier->GetCustomBadgeIfAny(F::Striker), badge);
  EXPECT_EQ(applier->GetCustomBadgeIfAny(F::Goalkeeper), nullptr);
  catalogue->GetCustomizationItem(200)->model.reset();
  // This call takes a slot number instead of a character. Item 200 is still worn, so the search
  // does reach the item without a model.
  EXPECT_EQ(applier->GetCustomBadgeIfAny(2), nullptr) << "an item whose model is gone is passed over";
  EXPECT_EQ(applier->GetCustomBadgeIfAny(4), nullptr) << "slot 4 is not selected";
}

TEST_F(AppliersTest, ShirtTextWritesFillTheListAndAreFiltered) {
  // One write: the text stored before it, the place in the list, the value written, and the list
  // expected afterwards.
  struct Case {
    const char* stored;
    int32_t instance;
    const char* value;
    const char* after;
  };
  // Writing place 1 of an empty list fills place 0 with an empty text, giving ",7". The filter
  // drops '!', the quote and '-', so "-" alone becomes an empty text and "1-2" becomes "12".
  // Twenty letters are cut to sixteen.
  for (const Case& c : {Case{"Jo", 1, "12", "Jo,12"}, Case{"", 1, "7", ",7"}, Case{"Jo, 9", 0, "Zo!e", "Zoe,9"},
                        Case{"Jo, 9", 0, "A\"B", "AB,9"}, Case{"Jo, 9", 1, "-", "Jo,"}, Case{"Jo, 9", 1, "1-2", "Jo,12"},
                        Case{"Jo, 9", 0, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP,9"}}) {
    // Each case stores its own start text, so no write carries over into the next case.
    StoreAndRead("1,2,3", {{2, "100"}}, {{2, c.stored}});
    applier->Write(2, c.instance, c.value, true);
    EXPECT_EQ(holder->GetWritingCsv(2), c.after) << c.stored << " / " << c.value;
    // at() throws if the list did not grow to reach the place written.
    EXPECT_EQ(applier->GetWriting(2, c.instance), holder->GetWritingList(2)->at(static_cast<size_t>(c.instance)));
  }
  applier->Write(4, 0, "Kim", true);
  // No value at all, as opposed to an empty text: the refused write did not even create an entry
  // for slot 4.
  EXPECT_EQ(holder->GetWritingCsv(4), std::nullopt) << "an unselected slot is not written";
  EXPECT_EQ(applier->GetWriting(7, 0), "");
}

TEST_F(AppliersTest, BundlePrioritiesPutWornPackagesFirstAndNeverNone) {
  StoreAndRead("1,2,3", {{2, "101,200"}});
  // Shirt 101 is worn and belongs to "kits", which puts that package in the high list. Shirt 102
  // has the package "none", so it adds nothing to either list.
  const auto [high, standard] = applier->ComputeBundlePriorities({101, 102, 200}, 5000);
  EXPECT_EQ(high, (std::vector<std::string>{"kits"}));
  EXPECT_TRUE(standard.empty());
  EXPECT_TRUE(applier->IsPackageInUse("kits"));
  EXPECT_FALSE(applier->IsPackageInUse("boots"));
}

// A selected slot's fallback ranks with what is worn: ranked low, its bundle
// could come after the worn item's and stand in for it too late.
TEST_F(AppliersTest, AnApplyRanksTheSelectedSlotsFallbacksWithTheWornItems) {
  StoreAndRead("1,2,3", {{2, "200"}});
  // The slot wears just the boots 200, and shirt 101 comes in through the fallback alone, so
  // "kits" in the high list can only be the fallback's doing.
  holder->SetDataList(2, {200}, std::vector<Holder::Fallback>{{1, 101}});
  applier->ApplyData(true);
  EXPECT_EQ(applier->lastBundlePriorities.first, (std::vector<std::string>{"kits"}));
  EXPECT_TRUE(applier->lastBundlePriorities.second.empty());
}

TEST_F(AppliersTest, TheOpponentWearsItsSelectedSlotsAndNothingWithoutThem) {
  StoreAndRead("1,2,3", {{2, "100"}});
  protocol::player_customization looks;
  // Slot 2 is sent as well but is not selected in the second read, so its shirt 101 must not
  // appear on the opponent's striker.
  for (auto [slot, items] : {std::pair{2, "101"}, std::pair{4, "102,200"}, std::pair{5, "100,300"}}) {
    protocol::customization_info* info = looks.add_equipped_items();
    info->set_slot_id(slot);
    info->set_equipped_items(items);
  }
  holder->ReadOpponentDataFromServer("", looks, nullptr);
  EXPECT_TRUE(opponentStriker->GetEquippedItems() == nullptr || opponentStriker->GetEquippedItems()->empty())
      << "no selected slot: nothing changes";
  // The looks are the same as before and only the selection differs, which shows that the
  // selection decides what is worn.
  holder->ReadOpponentDataFromServer("1,4,5", looks, nullptr);
  EXPECT_EQ(opponentStriker->ThisCharacter, F::WomanStriker);
  EXPECT_EQ(opponentKeeper->ThisCharacter, F::WomanGoalkeeper);
  EXPECT_EQ(*opponentStriker->GetEquippedItems(), (std::vector<int32_t>{102, 200}));
  EXPECT_EQ(*opponentKeeper->GetEquippedItems(), (std::vector<int32_t>{100, 300}));
  // Striker without a gender matches the woman striker's slot, the one selected for that role.
  EXPECT_EQ(opponent->GetBestFitActiveSlotForCharacter(F::Striker), 4);
  EXPECT_TRUE(opponent->AreAllEquippedItemsLoaded(false));
  EXPECT_EQ(*striker->GetEquippedItems(), (std::vector<int32_t>{100})) << "the player's bodies are untouched";
  opponent->UnequipAll();
  EXPECT_TRUE(opponentStriker->GetEquippedItems()->empty());
}

TEST_F(AppliersTest, PreloadingStartsOnceAtATimeAndWaitsASecond) {
  auto* place = CreateObject("outOfView");
  place->transform()->SetPosition({0, -50, 0});
  opponent->outOfViewTrans = place->transform();
  // The body starts switched off, so its being active later shows that the preloading has got to
  // it.
  opponentStriker->gameObject()->SetActive(false);
  opponent->PreloadCustomizationDefaults();
  const bool first = opponent->IsPreloading();
  // A second call while the first is still running; the wait checked below is the one begun by the
  // first call.
  opponent->PreloadCustomizationDefaults();
  EXPECT_TRUE(first);
  StepSeconds(0.5f);
  EXPECT_FALSE(opponentStriker->gameObject()->activeSelf()) << "still within the first second";
  // 0.5 + 0.6 = 1.1 s in total, just past the one-second wait.
  StepSeconds(0.6f);
  EXPECT_TRUE(opponentStriker->gameObject()->activeSelf());
  EXPECT_EQ(opponentStriker->gameObject()->transform()->position().y, -50);
  EXPECT_FALSE(opponent->IsPreloading()) << "the next call starts it again";
}

}  // namespace
