/*
 * Drives a real preference store, slot holder and applier together, without any bodies in the
 * scene. The fixture wires the slot table and lets the applier subscribe. After that, reading the
 * holder's preferences is enough to make the applier act, and a direct ApplyData call does the
 * same on demand. Results are read back from the holder's CSV texts and from the ball managers,
 * since the applier writes what ends up worn into the selected slots.
 */
#include "customization/equipment/PlayerCustomizationDataManager.h"

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using Holder = PlayerCustomizationDataHolder;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using F = CharacterFilterFlag;

class PlayerApplierTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Prefs::InitializeUser("u1");
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    holder = CreateObject("store")->AddComponent<Holder>();
    auto* table = CreateWith<SlotToCharactersAssociator>("slots");
    // Slot 1 belongs to no character, which makes it the ball's slot. Slot 4 is in the table but
    // outside the default selection 1, 2, 3, so it serves as the unselected case.
    table->Associations = {{1, F::None, {}}, {2, F::ManStriker, {}}, {3, F::ManGoalkeeper, {}}, {4, F::WomanStriker, {}}};
    applier = CreateWith<rerora::PlayerCustomizationDataManager>("applier");
    applier->MyCharacters = table;
    Step();  // the applier starts listening to the store
  }

  Holder* holder = nullptr;
  rerora::PlayerCustomizationDataManager* applier = nullptr;
};

TEST_F(PlayerApplierTest, TheAccountNameReplacesOnlyAnEmptyOrDefaultShirtName) {
  holder->ReadPlayerDataFromPrefs(true);  // selected 1, 2, 3
  holder->ResetToDefault();               // every slot's shirt text at its default
  struct Case {
    int32_t slot, instance;
    const char* stored;
    bool replaced;
    const char* after;
  };
  for (const Case& c : {Case{2, 0, "pLaYeR, 7", true, "Jo;9,7"}, Case{2, 0, ", 7", true, "Jo;9,7"},
                        Case{2, 0, "Player1, 10", false, "Player1,10"}, Case{2, 5, "Player, 7", false, "Player,7"},
                        Case{4, 0, "Player, 7", false, "Player, 7"}}) {
    // "pLaYeR" matches the default name whatever its case, while "Player1" does not. The new name
    // loses its quote but keeps its semicolon. A selected slot's text comes back without the space
    // after the comma even when nothing is replaced; unselected slot 4 keeps its text untouched.
    holder->SetWritingCSV(c.slot, c.stored);
    EXPECT_EQ(applier->OverrideWritingsIfDefault(c.slot, c.instance, "Jo\";9"), c.replaced) << c.stored;
    EXPECT_EQ(holder->GetWritingCsv(c.slot), c.after) << c.stored;
  }
  EXPECT_FALSE(applier->OverrideWritingsIfDefault(1, 0, "Jo")) << "the ball slot dresses no body";
}

TEST_F(PlayerApplierTest, ApplyingTheStorePutsTheBallSlotsBallAndCosmeticsOn) {
  auto ball = [](int32_t id) {
    auto data = std::make_shared<BallJsonData>();
    data->id = id;
    data->QuantityId = id + 1000;
    data->PowerLevelString = data->AccuracyLevelString = data->CurveLevelString = {3};
    return data;
  };
  BallsManager* balls = CreateWith<BallsManager>("balls");
  balls->initialize({{5000, ball(5000)}, {5006, ball(5006)}});
  auto* cosmetics = CreateWith<BallsCustomizationDataManager>("cosmetics");
  using Type = BallsCustomizationDataManager::BallCustomizationItemType;
  for (auto [id, type] : {std::pair{30000, Type::Trail}, std::pair{30040, Type::GoalEffect}}) {
    cosmetics->ballCustomizationItemsById.emplace_back();
    cosmetics->ballCustomizationItemsById.back().id = id;
    cosmetics->ballCustomizationItemsById.back().type = type;
  }
  Prefs::SaveString(Holder::PLAYER_PREF_ACTIVE_SLOTS, std::string("1,2,3"));
  Prefs::SaveString(Holder::PLAYER_PREF_EQUIPMENT_KEY, Holder::WriteSlotText({{1, "5006,30040"}, {2, "100"}}));
  // No ApplyData call follows: the read itself reaches the applier through its subscription.
  holder->ReadPlayerDataFromPrefs(true);
  ASSERT_NE(balls->CurrentBall(), nullptr);
  EXPECT_EQ(balls->CurrentBall()->ID, 5006);
  EXPECT_EQ(cosmetics->GetPlayerEquippedItemsCsv(), "30040,30000");
  EXPECT_EQ(cosmetics->GetPlayerEquippedBall(), 5006);
  EXPECT_EQ(holder->GetDataCSV(1), "5006,30040,30000") << "the slot names the default trail it lacked";

  holder->SetActiveSlots({2, 3});
  // Ball 5000 goes on first, so that slot 1's 5006 would show if the apply wrongly used an
  // unselected slot.
  balls->onEquipBall(5000);
  holder->SetDataList(1, {5006});
  applier->ApplyData(false);
  EXPECT_EQ(balls->CurrentBall()->ID, 5000) << "an unselected ball slot puts nothing on";
}

}  // namespace
