/*
 * Checks the handler against a small configuration, with the clock held still so that remaining
 * times come out exact. The fixture loads the sheets, sets the player's server time and then
 * creates the handler, recording each start and end event in a vector. The tests feed server
 * messages in directly and compare the running kinds, the recorded events, the owned products and
 * the timed bag slots.
 */
#include "rewards/BoostsHandler.h"

#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "protocol/bags.pb.h"
#include "rewards/TimedBagManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

using Kind = BoostsHandler::Boosts;

constexpr int64_t kServerNow = 1'800'000'000;

// Product 7001 appears twice to show which row is kept, and 7003 asks for a newer client than the
// fixture's 2. Products 7002 and 7004 share a kind, so their order decides which one a lookup or a
// spend finds.
constexpr const char* kSheets = R"({
  "bagsList": [{"id": 3000, "tag": "bag_common", "itemsType": "common"}],
  "timedBagsList": [{"id": 3102, "category": "common", "time": 10800, "pricePerTime": 1, "timePerPrice": 600}],
  "boosts": [
    {"productId": 7001, "type": "bag_boost", "duration": 3600},
    {"productId": 7002, "type": "season_boost", "duration": 7200},
    {"productId": 7001, "type": "season_boost", "duration": 60},
    {"productId": 7003, "type": "season_boost", "duration": 900, "minClientVersion": 3},
    {"productId": 7004, "type": "season_boost", "duration": 1800}]
})";

// The timer is an absolute end time in seconds, so a negative offset makes a boost that is already
// over.
protocol::boost Boost(const std::string& type, int64_t secondsAhead) {
  protocol::boost b;
  b.set_type(type);
  b.set_timer(static_cast<uint64_t>(kServerNow + secondsAhead));
  return b;
}

class BoostsHandlerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    ClientVersionId(2);
    Load(kSheets);
    manager->ParseBagsList();
    // The device's clock stands still at the server's time.
    PlayerData::utcNow = [] { return platform::DateTime::FromUnixTimeSeconds(kServerNow); };
    player = CreateWith<PlayerData>("player");
    // The player takes the server time in milliseconds, hence the factor of 1000. With the device
    // clock on the same instant, a boost 90 seconds ahead has exactly 90 left.
    player->SyncClientAndServerTime(static_cast<uint64_t>(kServerNow) * 1000);
    boosts = CreateWith<BoostsHandler>("boosts");
    // Both listeners are in place before a test sends its first message, so no event goes
    // unrecorded.
    boosts->OnBoostStart.Subscribe([this](Kind kind) { started.push_back(kind); });
    boosts->OnBoostEnds.Subscribe([this](Kind kind) { ended.push_back(kind); });
    boosts->OnConfigFileReady();
  }
  void TearDown() override {
    // The clock is a static of PlayerData and outlives the fixture, so it is emptied here to keep
    // the fixed time out of other tests.
    PlayerData::utcNow = {};
    SheetsFixture::TearDown();
  }

  PlayerData* player = nullptr;
  BoostsHandler* boosts = nullptr;
  std::vector<Kind> started;
  std::vector<Kind> ended;
};

TEST_F(BoostsHandlerTest, TheSheetKeepsTheFirstRowOfAProductForThisClientVersion) {
  EXPECT_TRUE(boosts->ProductIsBoost(7001));
  EXPECT_EQ(boosts->GetBoostNameFromID(7001), "bag_boost");
  EXPECT_FALSE(boosts->ProductIsBoost(7003));  // for a later client
  EXPECT_EQ(boosts->GetBoostNameFromID(8000), std::nullopt);
  // Product 7002 comes before 7004, so its 7200 is the answer and not 1800; the 60 of the second
  // 7001 row was never stored.
  EXPECT_FLOAT_EQ(boosts->GetDuration("season_boost"), 7200);
  EXPECT_FLOAT_EQ(boosts->GetDuration("bag_boost"), 3600);
  EXPECT_FLOAT_EQ(boosts->GetDuration("other"), 0);

  // Without the sheet nothing is a boost.
  Load(R"({"bagsList": []})");
  // Reading again must empty the table first, or the products of the earlier sheet would remain.
  boosts->OnConfigFileReady();
  EXPECT_FALSE(boosts->ProductIsBoost(7001));
  EXPECT_FLOAT_EQ(boosts->GetDuration("bag_boost"), 0);
}

TEST_F(BoostsHandlerTest, ASessionsBoostRunsForTheTimeToItsEnd) {
  // One running boost, one that ended five seconds ago and one of an unknown kind: only the first
  // may start.
  boosts->OnSessionStateReceived({Boost("bag_boost", 90), Boost("season_boost", -5), Boost("speed_boost", 50)});
  EXPECT_TRUE(boosts->HasBoostActive(Kind::BagAcceleration));
  EXPECT_FLOAT_EQ(boosts->GetBoostRemainingTime(Kind::BagAcceleration), 90);
  EXPECT_FALSE(boosts->HasBoostActive(Kind::SeasonBoost));  // already over
  EXPECT_FLOAT_EQ(boosts->GetBoostRemainingTime(Kind::SeasonBoost), 0);
  EXPECT_EQ(started, std::vector<Kind>{Kind::BagAcceleration});

  // After 89.5 seconds half a second is left, so no end may be reported; one second more takes the
  // time below zero.
  StepSeconds(89.5);
  EXPECT_TRUE(ended.empty());
  StepSeconds(1);
  EXPECT_FALSE(boosts->HasBoostActive(Kind::BagAcceleration));
  EXPECT_EQ(ended, std::vector<Kind>{Kind::BagAcceleration});
}

TEST_F(BoostsHandlerTest, ASessionWithoutBoostsEndsTheRunningOnesSilently) {
  boosts->OnSessionStateReceived({Boost("bag_boost", 90), Boost("season_boost", 900)});
  boosts->OnSessionStateReceived({});
  EXPECT_FALSE(boosts->HasBoostActive(Kind::BagAcceleration));
  EXPECT_FALSE(boosts->HasBoostActive(Kind::SeasonBoost));
  // Stepping past the 90 seconds shows that the dropped boost is really gone and does not report a
  // late end.
  StepSeconds(100);
  EXPECT_TRUE(ended.empty());
}

TEST_F(BoostsHandlerTest, ASuccessfulSpendRestartsItsKindAndOthersKeepRunning) {
  boosts->OnSessionStateReceived({Boost("bag_boost", 90), Boost("season_boost", 900)});
  // The session state has already reported both kinds, so the list is emptied to leave only the
  // starts caused by the answer.
  started.clear();
  protocol::booster_response answer;
  answer.set_type("bag_boost");
  *answer.add_available_boosts() = Boost("bag_boost", 3600);
  // The answer carries 3600 seconds but failed, so the 90 already running must stand.
  answer.set_result("failure");
  boosts->OnBoostResponseReceived(answer);
  EXPECT_TRUE(started.empty());
  EXPECT_FLOAT_EQ(boosts->GetBoostRemainingTime(Kind::BagAcceleration), 90);

  answer.set_result("success");
  boosts->OnBoostResponseReceived(answer);
  EXPECT_EQ(started, std::vector<Kind>{Kind::BagAcceleration});
  EXPECT_FLOAT_EQ(boosts->GetBoostRemainingTime(Kind::BagAcceleration), 3600);
  // The answer did not mention the season boost, and kinds it leaves out keep their time, unlike
  // with a session state.
  EXPECT_FLOAT_EQ(boosts->GetBoostRemainingTime(Kind::SeasonBoost), 900);
}

// Each report of a running season boost would otherwise take the products off
// again, and the owned counts would drift below the server's.
TEST_F(BoostsHandlerTest, ASeasonBoostProductIsTakenOffOnceWhenItsSpendSucceeds) {
  player->AddProduct(7002, 2);
  player->AddProduct(7004, 1);
  protocol::booster_update push;
  *push.add_available_boosts() = Boost("season_boost", 900);
  boosts->OnSessionStateReceived({Boost("season_boost", 900)});
  boosts->OnBoostUpdateReceived(push);
  // Two reports of the running boost, one from the session and one from a push, must leave both
  // products owned.
  EXPECT_EQ(player->GetProductInfo(7002)->quantity, 2);

  protocol::booster_response answer;
  answer.set_type("season_boost");
  *answer.add_available_boosts() = Boost("season_boost", 8000);
  answer.set_result("success");
  boosts->OnBoostResponseReceived(answer);
  // Only the first owned product of the kind pays, and only one of it: 7002 goes from 2 to 1 while
  // 7004 keeps its 1.
  EXPECT_EQ(player->GetProductInfo(7002)->quantity, 1);
  EXPECT_EQ(player->GetProductInfo(7004)->quantity, 1);
  // The same answer with any result other than success must not take a second product.
  answer.set_result("not enough");
  boosts->OnBoostResponseReceived(answer);
  EXPECT_EQ(player->GetProductInfo(7002)->quantity, 1);
}

TEST_F(BoostsHandlerTest, APushReplacesTheSlotsOnlyWhenItCarriesThem) {
  auto* bags = CreateWith<TimedBagManager>("timed bags");
  bags->Initialize();
  bags->AddBagInSlot(3102);
  int32_t rebuilt = 0;
  TimedBagManager::hooks().rebuildMainPageBar = [&] { ++rebuilt; };

  protocol::booster_update push;
  *push.add_available_boosts() = Boost("bag_boost", 600);
  boosts->OnBoostUpdateReceived(push);
  // This push has a boost but no slots, so the bag added by hand stays and the page bar is not
  // rebuilt.
  EXPECT_EQ(bags->FullSlotsNumber(), 1);
  EXPECT_EQ(rebuilt, 0);

  protocol::user_timed_bag* entry = push.add_user_timed_bags_update();
  entry->set_slot(3);
  entry->set_status(protocol::user_timed_bag::Waiting);
  entry->set_id(3102);
  entry->set_seconds_remaining(2700);
  boosts->OnBoostUpdateReceived(push);
  EXPECT_EQ(bags->FullSlotsNumber(), 1);
  // Slots in the message count from 1, so slot 3 is index 2 here.
  ASSERT_NE(bags->BagsSlots[2], nullptr);
  EXPECT_FLOAT_EQ(bags->CurrentOpeningBagTimer(), 2700);
  EXPECT_EQ(rebuilt, 1);

  // A bag-boost answer carries them in its extra data.
  protocol::booster_response answer;
  answer.set_type("bag_boost");
  answer.set_result("success");
  *answer.mutable_booster_extra_data()->add_user_timed_bags_update() = *entry;
  // Moves the same bag to slot 1. The old place must then be empty, which shows that the list
  // replaces the slots instead of being merged into them.
  answer.mutable_booster_extra_data()->mutable_user_timed_bags_update(0)->set_slot(1);
  boosts->OnBoostResponseReceived(answer);
  EXPECT_NE(bags->BagsSlots[0], nullptr);
  EXPECT_EQ(bags->BagsSlots[2], nullptr);
  EXPECT_EQ(rebuilt, 2);
  TimedBagManager::hooks() = {};
}

}  // namespace
