/*
 * Tests the shown level and the record keeping against a clock the tests set by hand and the real
 * preference store. A test records a match, moves the clock and asks for the level or the records
 * again. The manager gets its configuration directly, and since that does not load stored records,
 * the tests about reading them back call LoadPlayerPref themselves.
 */
#include "rewards/LevelPerceptionManager.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Config = LevelPerceptionManager::Configuration;

// A whole second that fits int32_t, with room for the day and more that the tests add.
constexpr int32_t kMatch = 1'800'000'000;
constexpr int32_t kHour = 3600;

// The default periods, and one range: 5 or more levels above the player
// shows 2 more, 6 or more below shows 3 fewer.
Config Defaults() {
  Config c;
  c.maxDataInRam = 30;
  c.maxDataOnDisk = 10;
  c.maxTimePeriod = 86400;
  c.recoveryPeriod = 43200;
  // The range starts at level 1, so it serves all opponents from level 1 up. Its spans are in
  // ascending order, as GetVariation needs.
  c.levelRanges = std::vector<LevelPerceptionManager::LevelRange>{{1, {{-5, -3}, {5, 2}}}};
  return c;
}

class LevelPerceptionManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock and the store are ready before the manager is made, since both are used as soon as
    // it loads or records.
    LevelPerceptionManager::unixNow = [this] { return now; };
    StartStore();
    perception = MakeManager();
  }
  void TearDown() override {
    // Both functions are static, and the clock captures this fixture, so neither may outlive the
    // test.
    LevelPerceptionManager::unixNow = {};
    LevelPerceptionManager::isFriend = {};
    EngineFixture::TearDown();
  }
  // Drives the store's updates until the condition holds, and gives up after 5000 rounds of at
  // least a millisecond each.
  static bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void StartStore() {
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
  }
  LevelPerceptionManager* MakeManager(Config config = Defaults()) {
    auto* manager = CreateWith<LevelPerceptionManager>("perception");
    manager->SetConfiguration(std::move(config));
    return manager;
  }
  // Records an opponent of level 20 met by a player of level 26: 3 fewer.
  void RecordNegative(const std::string& id = "rival") {
    // Sets the clock back to the match time; a test that had moved it must move it again
    // afterwards.
    now = kMatch;
    ASSERT_TRUE(perception->OnMatchWithPlayer(id, 20, 26));
  }

  double now = kMatch;
  LevelPerceptionManager* perception = nullptr;
};

TEST_F(LevelPerceptionManagerTest, ANegativeVariationHoldsRecoversThenClimbsToTheCurrentLevel) {
  RecordNegative();
  // The opponent has reached level 24 meanwhile.
  const std::vector<std::pair<int32_t, int32_t>> shownAt = {
      {0, 17}, {4 * kHour, 18}, {12 * kHour, 20}, {18 * kHour, 22}, {25 * kHour, 24}};
  // Three levels are recovered over 12 hours, so 4 hours bring 17 to 18 and 12 hours bring 20. The
  // climb to 24 fills the other 12 hours and is half done at 18. At 25 hours the record has
  // expired.
  for (const auto& [after, level] : shownAt) {
    now = kMatch + after;
    EXPECT_EQ(perception->GetVisiblePlayerLevel("rival", 24), level) << after / kHour << " h";
  }
  EXPECT_EQ(perception->GetVisiblePlayerLevel("stranger", 24), 24);
}

TEST_F(LevelPerceptionManagerTest, APositiveVariationHoldsForTheWholePeriod) {
  // A difference of 6 reaches the span at 5, so the variation is 2 and the shown level stays 32,
  // even below the current 40.
  ASSERT_TRUE(perception->OnMatchWithPlayer("strong", 30, 24));
  EXPECT_EQ(perception->Records().at("strong").variation, 2);
  for (int32_t after : {0, 13 * kHour, 23 * kHour}) {
    now = kMatch + after;
    EXPECT_EQ(perception->GetVisiblePlayerLevel("strong", 40), 32);
  }
}

TEST_F(LevelPerceptionManagerTest, NoRecordForAFriendASmallDifferenceOrAnIdTheStoreCannotHold) {
  LevelPerceptionManager::isFriend = [](const std::string& id) { return id == "friend"; };
  EXPECT_FALSE(perception->OnMatchWithPlayer("friend", 20, 26));
  EXPECT_FALSE(perception->OnMatchWithPlayer("even", 20, 20));
  EXPECT_FALSE(perception->OnMatchWithPlayer("near", 22, 26));  // -4: no span applies
  EXPECT_FALSE(perception->OnMatchWithPlayer("odd;id", 20, 26));
  EXPECT_FALSE(perception->OnMatchWithPlayer("odd:id", 20, 26));
  EXPECT_TRUE(perception->Records().empty());
  // Only the two ids with a separator are logged; the friend and the small differences are refused
  // silently.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "cannot be stored"), 2u);
}

TEST_F(LevelPerceptionManagerTest, ANegativeRecordIsKeptAtTheNextMatchAndAPositiveOneIsMadeAnew) {
  RecordNegative();
  ASSERT_TRUE(perception->OnMatchWithPlayer("strong", 30, 24));
  now = kMatch + 20 * kHour;
  // At 20 hours the record is still under 90 % of its period, so the new levels are not looked at;
  // their difference of 0 would otherwise leave no record.
  EXPECT_TRUE(perception->OnMatchWithPlayer("rival", 22, 22));
  EXPECT_EQ(perception->Records().at("rival").utsMatch, kMatch);
  EXPECT_EQ(perception->Records().at("rival").realLevel, 20);
  EXPECT_TRUE(perception->OnMatchWithPlayer("strong", 30, 24));
  EXPECT_EQ(perception->Records().at("strong").utsMatch, kMatch + 20 * kHour);
  // Past 90 % of its period the negative record is made anew too.
  now = kMatch + 22 * kHour;
  EXPECT_TRUE(perception->OnMatchWithPlayer("rival", 20, 26));
  EXPECT_EQ(perception->Records().at("rival").utsMatch, kMatch + 22 * kHour);
}

TEST_F(LevelPerceptionManagerTest, TheOldestOfThirtyOneRecordsGoes) {
  // The matches are a second apart, so p0 is clearly the oldest when the 31st record passes the
  // limit of 30.
  for (int32_t i = 0; i < 31; ++i) {
    now = kMatch + i;
    ASSERT_TRUE(perception->OnMatchWithPlayer("p" + std::to_string(i), 20, 26));
  }
  EXPECT_EQ(perception->Records().size(), 30u);
  EXPECT_EQ(perception->Records().count("p0"), 0u);
  EXPECT_EQ(perception->Records().count("p30"), 1u);
}

TEST_F(LevelPerceptionManagerTest, TheStoredRecordsAreReadBackAfterARestart) {
  RecordNegative("a");
  now = kMatch + 10;
  ASSERT_TRUE(perception->OnMatchWithPlayer("b", 30, 24));
  EXPECT_EQ(Prefs::GetSharedString(LevelPerceptionManager::PP_LEVEL_PERCEPTION_ALTERED_USER_KEY, ""),
            "b:30,2,1800000010;a:20,-3,1800000000");
  // Saving goes on after the match call returns; restarting before it ends could lose the text.
  ASSERT_TRUE(Pump([] { return !Prefs::isSavingSharedData(); }));

  Restart();
  StartStore();
  now = kMatch + kHour;
  LevelPerceptionManager* again = MakeManager();
  // Both records are an hour old or less, well within the period, so both are kept.
  again->LoadPlayerPref();
  ASSERT_EQ(again->Records().size(), 2u);
  EXPECT_EQ(again->Records().at("a").variation, -3);
  EXPECT_EQ(again->GetVisiblePlayerLevel("b", 25), 32);
}

TEST_F(LevelPerceptionManagerTest, ARecordExactlyAPeriodOldIsNeitherSavedNorLoadedButStillShown) {
  ASSERT_TRUE(perception->OnMatchWithPlayer("strong", 30, 24));
  now = kMatch + 86400 - 1;  // now, plus one, is exactly the period
  // The remaining time is exactly 0, and only a negative one ends the record, so 30 + 2 is still
  // shown.
  EXPECT_EQ(perception->GetVisiblePlayerLevel("strong", 35), 32);
  RecordNegative("fresh");
  now = kMatch + 86400 - 1;
  perception->SavePlayerPrefs();
  // The fresh record was also made at the match second, so both are one period old. Saving leaves
  // both out and replaces the earlier text with an empty one.
  EXPECT_EQ(Prefs::GetSharedString(LevelPerceptionManager::PP_LEVEL_PERCEPTION_ALTERED_USER_KEY, ""), "");
  Prefs::SaveSharedString(LevelPerceptionManager::PP_LEVEL_PERCEPTION_ALTERED_USER_KEY,
                          "strong:30,2,1800000000;broken;bad:x,2,y");
  LevelPerceptionManager* reader = MakeManager();
  reader->LoadPlayerPref();
  // The first stored entry is a full period old, the second has no colon and the third has an
  // unreadable time, which becomes 0 and so counts as long expired.
  EXPECT_TRUE(reader->Records().empty());
}

// A recovery period of 0 would divide the recovery by zero, and one as long
// as the whole period would divide the climb by zero: each skips its phase.
TEST_F(LevelPerceptionManagerTest, PeriodsThatWouldDivideByZeroSkipTheirPhase) {
  Config instant = Defaults();
  instant.recoveryPeriod = 0;
  perception->SetConfiguration(instant);
  RecordNegative();
  now = kMatch + kHour;
  EXPECT_EQ(perception->GetVisiblePlayerLevel("rival", 20), 20);
  // Recovery is over at once and the climb takes the whole day: after one hour 4 levels have grown
  // by only 0.17, which is cut to 0.
  EXPECT_EQ(perception->GetVisiblePlayerLevel("rival", 24), 20);

  // The calculation is called directly because GetVisiblePlayerLevel returns early once the
  // remaining time is negative. Here 90000 - 3600 - 86400 leaves a climb period of 0, so the full
  // climb of 4 is returned.
  Config whole = Defaults();
  whole.recoveryPeriod = whole.maxTimePeriod;
  perception->SetConfiguration(whole);
  // Past the period, with the climb of no length: the current level.
  EXPECT_EQ(perception->LevelInterpolationLogic(24, kMatch + 90000, 20, -3, kMatch, 86400 - 90000), 4);
}

TEST_F(LevelPerceptionManagerTest, SpansApplyFromTheirThresholdUpwardsAndStrictlyBelowDownwards) {
  const LevelPerceptionManager::LevelRange range{1, {{-10, -6}, {-5, -3}, {5, 2}, {10, 4}}};
  const std::vector<std::pair<int32_t, int32_t>> table = {{0, 0},   {4, 0},   {5, 2},   {9, 2},   {10, 4},
                                                          {30, 4},  {-5, 0},  {-6, -3}, {-10, -3}, {-11, -6}};
  // The table tests each threshold and a neighbour: 5 already applies upwards, while -5 does not
  // apply until the difference is -6.
  for (const auto& [difference, variation] : table) {
    EXPECT_EQ(LevelPerceptionManager::GetVariation(range, difference), variation) << difference;
  }
  EXPECT_EQ(range.ToString(),
            "LevelRange for player level 1, levelSpans = LevelDifference=-10, BaseVariation=-6, "
            "LevelDifference=-5, BaseVariation=-3, LevelDifference=5, BaseVariation=2, LevelDifference=10, BaseVariation=4");
  Config c = Defaults();
  // The ranges are given out of order, so the lookups below work only if SetConfiguration sorts
  // them.
  c.levelRanges = std::vector<LevelPerceptionManager::LevelRange>{{10, {}}, {1, {}}, {5, {}}};
  perception->SetConfiguration(c);
  EXPECT_EQ(perception->GetLevelRangeForLevel(0), std::nullopt);
  EXPECT_EQ(perception->GetLevelRangeForLevel(7)->playerLevel, 5);
  EXPECT_EQ(perception->GetLevelRangeForLevel(99)->playerLevel, 10);
}

}  // namespace
