/*
 * Runs the tier promotions component and the activation records against the shared preference
 * store and the queue of engine events. Each test gets a fresh component built on loaded
 * preferences, changes state through its public calls, then checks both the object and the stored
 * text. Restarts are imitated by destroying the component and creating another over the same
 * store, so a value that lives only in memory is lost there.
 */
#include "promotions/ReroraTierPromotions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ActivatedPromosRecords.h"
#include "promotions/engine/PromoEventDispatcher.h"

namespace tier_promotions_test {

using Dispatch = Quillon::PromoSystem::PromoEventDispatcher;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Names = std::vector<std::string>;

class TierPromotionsTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The threshold of 5 decides which old promotion a tier maps to in the data fix test, which
    // sets Mlp::Value to 4.99 and later to 20.
    Load(R"({"generalList": [{"promoTierpack1MlpThreshold": 5}]})");
    manager->ParseGeneralList();
    // The queue is shared by all tests, and the first one compares it whole, so events left from
    // an earlier test would break it.
    Dispatch::CleanUp();
    // Preferences come before the component, which is expected to have loaded its data by the time
    // CreateWith returns.
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    tiers = CreateWith<ReroraTierPromotions>("tiers");
    ASSERT_TRUE(tiers->IsLoaded());
  }
  void TearDown() override {
    // This value is static and outlives the fixture; the data fix test leaves it at 20.
    Mlp::Value = 0;
    SheetsFixture::TearDown();
  }
  // The application starts again: a fresh component reads the shared store.
  void RestartTiers() {
    // The old component is gone before the new one is made, and any pointer to it taken earlier is
    // dead after this call.
    engine::DestroyImmediate(tiers->gameObject());
    tiers = CreateWith<ReroraTierPromotions>("tiers");
  }

  ReroraTierPromotions* tiers = nullptr;
};

TEST_F(TierPromotionsTest, AWinInATierIsServedOnceItsPromotionIsActiveAndStaysServedAfterARestart) {
  tiers->TriggerPromoForTier("TIER_PACK_2", 2);
  EXPECT_EQ(Dispatch::QueuedEvents(), Names{"TIER_PACK_2_START_EVENT"});
  // The request alone serves nothing: it queues the event and stores the id and the tier, which
  // the activation is later matched against.
  EXPECT_EQ(Prefs::GetSharedString(ReroraTierPromotions::pprefsKey_promoIdWaitingToBeActivated, ""), "TIER_PACK_2");
  EXPECT_EQ(Prefs::GetSharedInt(ReroraTierPromotions::pprefsKey_lastRequestedTierPromo, -1), 2);
  // Another offer becoming active serves nothing.
  tiers->OnPromoActivated("OTHER");
  EXPECT_FALSE(tiers->HasEverTriggeredPromoForTier(2));
  tiers->OnPromoActivated("TIER_PACK_2");
  EXPECT_TRUE(tiers->HasEverTriggeredPromoForTier(2));
  EXPECT_EQ(Prefs::GetSharedString(ReroraTierPromotions::pprefsKey_triggeredPromosByTierNum, ""), R"({"2":true})");
  // The fallback text coming back shows that the waiting id is no longer stored; a kept one would
  // read "TIER_PACK_2".
  EXPECT_EQ(Prefs::GetSharedString(ReroraTierPromotions::pprefsKey_promoIdWaitingToBeActivated, "gone"), "gone");

  RestartTiers();
  EXPECT_TRUE(tiers->HasEverTriggeredPromoForTier(2));
  EXPECT_FALSE(tiers->HasEverTriggeredPromoForTier(3));
  EXPECT_EQ(tiers->LastRequestedTierPromotion(), 2);

  // Another user: every tier is to be earned again.
  tiers->OnPromoSystemReset();
  EXPECT_FALSE(tiers->HasEverTriggeredPromoForTier(2));
  EXPECT_EQ(tiers->LastRequestedTierPromotion(), -1);
  // The second restart shows that the reset emptied the store as well as the members.
  RestartTiers();
  EXPECT_TRUE(tiers->GetTriggeredPromosByTierNumber().empty());
}

TEST_F(TierPromotionsTest, StoredTiersKeepTheirGoodEntriesOnly) {
  struct Case {
    const char* stored;
    std::vector<int32_t> served;
  };
  // In the first text only 2 and 7 count: 4 is false, "x" is no number, -1 is below 0 and 5 holds
  // a string. Text that is not JSON, or is an array, gives no tiers and no failure.
  const std::vector<Case> cases = {
      {R"({"2":true,"4":false,"x":true,"-1":true,"5":"yes","7":true})", {2, 7}},
      {"not json", {}},
      {R"([2,3])", {}},
  };
  for (const Case& c : cases) {
    Prefs::SaveSharedString(ReroraTierPromotions::pprefsKey_triggeredPromosByTierNum, c.stored);
    RestartTiers();
    std::vector<int32_t> served;
    for (const auto& [tier, on] : tiers->GetTriggeredPromosByTierNumber())
      if (on) served.push_back(tier);
    EXPECT_EQ(served, c.served) << c.stored;
  }
}

TEST_F(TierPromotionsTest, ActivationsCountOncePerPeriodFromActivationToDeactivation) {
  ActivatedPromosRecords records;
  records.Load();
  EXPECT_FALSE(records.HasEverTriggeredPromo("A"));
  records.OnPromoActivation("A");
  records.OnPromoActivation("A");  // visuals ready again, e.g. after a restart while active
  EXPECT_EQ(records.NumPromoActivationsByPromoId().at("A"), 1);
  // The period survives a restart: a reload keeps it waiting for its deactivation.
  ActivatedPromosRecords reloaded;
  reloaded.Load();
  reloaded.OnPromoActivation("A");
  EXPECT_EQ(reloaded.NumPromoActivationsByPromoId().at("A"), 1);
  reloaded.OnPromoDeactivation("A");
  reloaded.OnPromoActivation("A");
  EXPECT_EQ(reloaded.NumPromoActivationsByPromoId().at("A"), 2);
  EXPECT_TRUE(reloaded.HasEverTriggeredPromo("A"));
  // This key holds the bare counts, so the still open second period is not visible in it.
  EXPECT_EQ(engine::PlayerPrefs::GetString(ActivatedPromosRecords::pprefsKey_activatedPromos), R"({"A":2})");
}

TEST_F(TierPromotionsTest, TheOneTimeDataFixTurnsServedTiersIntoTheirOldPromotions) {
  Prefs::SaveSharedString(ReroraTierPromotions::pprefsKey_triggeredPromosByTierNum, R"({"3":true,"5":true,"6":false})");
  RestartTiers();
  Mlp::Value = 4.99f;  // under the threshold 5
  engine::PlayerPrefs::SetString(ActivatedPromosRecords::pprefsKey_activatedPromos, R"({"OLD":4})");
  ActivatedPromosRecords records;
  records.Load();
  // Tiers 3 and 5 become two old promotions counted once each, while 6 is false and adds nothing.
  // The earlier {"OLD":4} is replaced, not merged.
  EXPECT_EQ(engine::PlayerPrefs::GetString(ActivatedPromosRecords::pprefsKey_activatedPromos),
            R"({"STARTERPACK_GL":1,"TIER_PACK_1_LOW":1})");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ActivatedPromosRecords::pprefsKey_hasFixedOldPromos), 1);
  EXPECT_TRUE(records.HasEverTriggeredPromo("TIER_PACK_1_LOW"));
  // Once per device: a later load keeps what was counted since.
  Mlp::Value = 20.0f;
  records.OnPromoActivation("B");
  ActivatedPromosRecords again;
  again.Load();
  // A second run of the fix would now pick the HIGH pack, as the lookup at the end shows for a
  // value of 20, and would drop the count of "B".
  EXPECT_FALSE(again.HasEverTriggeredPromo("TIER_PACK_1_HIGH"));
  EXPECT_TRUE(again.HasEverTriggeredPromo("B"));
  EXPECT_EQ(ReroraTierPromotions::OldLookup(4), "TIER_PACK_1_HIGH");
}

}  // namespace tier_promotions_test
