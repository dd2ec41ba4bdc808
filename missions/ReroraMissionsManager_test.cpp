// The missions on their own: how counted events become progress requests,
// the status answers that make and update missions, confirmed progress, the
// generation countdown, the two sheets, and the notices held during a match.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/TimedBagData.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "missions/ReroraMissionProgressNotifier.h"
#include "missions/ReroraMissionsManager.h"
#include "match/events/match_end.h"
#include "match/events/shot.h"
#include "protocol/missions.pb.h"

namespace {

using RYGameEvents::GameEventTriggerData;
using RYMissions::MissionConfigData;

// A mission row bound to `shot` with these (condition, action) pairs.
MissionConfigData MissionsTestRow(const std::string& id, std::vector<std::pair<std::string, std::string>> bindings,
                                  const std::string& event = "shot") {
  // The three lists run in parallel: entry i of the events, conditions and actions together makes
  // binding i. Two pairs therefore push the event name twice, and no list may get an entry without
  // the others.
  MissionConfigData row;
  row.ID = id;
  for (auto& [condition, action] : bindings) {
    row.gameEvent.push_back(event);
    row.gameEventCondition.push_back(condition);
    row.gameEventAction.push_back(action);
  }
  return row;
}

// Appends one entry in the form the server sends, so the order of calls is the order of missions
// in the answer. The big prize goes through here too, as an entry whose slot is "big_chest".
void MissionsTestAdd(protocol::get_missions_response& status, const std::string& slot, const std::string& id,
                     uint32_t progress, uint32_t goal, uint32_t coins = 100) {
  // The pointer refers into the status message, which keeps ownership of the entry.
  protocol::mission* m = status.add_missions();
  m->set_slot_id(slot);
  m->set_id(id);
  m->set_current_progression(progress);
  m->set_goal(goal);
  m->set_big_chest_points(5);
  protocol::prize* prize = m->add_prizes();
  prize->set_type(protocol::prize::Coins);
  prize->set_amount(coins);
}

// Drives the manager through its public calls and records its two events in separate lists. `sent`
// shows what was asked of the server and `progressed` what a confirmed answer changed, so a test
// can tell a request from an actual advance.
class MissionsManagerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // Done before any status is delivered, since missions made from a status subscribe to this bus
    // and the tests count those subscriptions.
    RYGameEvents::GameEventsSystem::Initialize();
    missions = CreateWith<ReroraMissionsManager>("Missions");
    // Keeps just the requested new value, an absolute progress rather than a step: STEP(1) from a
    // progress of 1 records 2.
    missions->OnMissionScoreUpdateRequestAction.Subscribe(
        [this](RYMissions::Mission&, uint32_t, uint32_t next) { sent.push_back(next); });
    // The id is copied into the record, so an entry stays readable after its mission has been
    // removed.
    missions->OnMissionsProgressChangedAction.Subscribe(
        [this](RYMissions::Mission& m, uint32_t from, uint32_t to) { progressed.push_back({m.Id, from, to}); });
  }

  // Must come before the status that names these missions: an entry whose id has no row makes no
  // mission. Rows are keyed by ID, so of two with the same ID the later one stays.
  void Rows(std::vector<MissionConfigData> rows) {
    std::map<std::string, MissionConfigData> map;
    for (auto& row : rows) map[row.ID] = row;
    missions->SetupMissionsData(std::move(map));
  }

  // A status of one mission in slot_1 at progress of goal.
  void OneMission(const std::string& id, uint32_t progress, uint32_t goal) {
    protocol::get_missions_response status;
    status.set_can_replace(true);
    // A negative time means no countdown, so no status request gets scheduled behind the test's
    // back.
    status.set_secs_to_next_timestamp(-1);
    MissionsTestAdd(status, "slot_1", id, progress, goal);
    missions->MissionStatusReceived(&status);
  }

  // The result travels with the event and is what VAR(result) reads in a binding. With the default
  // of 1, CHECK(VAR(result)=1) holds and CHECK(VAR(result)=0) fails.
  static void Shot(int32_t result = 1) {
    RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::shot>(GameEventTriggerData("result", result));
  }

  struct Progressed {
    std::string id;
    uint32_t from;
    uint32_t to;
  };

  ReroraMissionsManager* missions = nullptr;
  // Values in the order they were asked for. Nothing empties the list between steps of one test,
  // so a test that counts again clears it first.
  std::vector<uint32_t> sent;
  std::vector<Progressed> progressed;
};

// Each case builds one mission afresh, fires shots without ever answering the requests, then
// compares the values asked for. Because no answer arrives, the confirmed progress must still be
// the starting one at the end.
TEST_F(MissionsManagerTest, StepAndSetAskForTheirValueLimitedToTheGoalAndNeverChangeProgressThemselves) {
  struct Case {
    const char* what;
    uint32_t progress;
    uint32_t goal;
    std::vector<std::pair<std::string, std::string>> bindings;
    int32_t shots;
    // Expected values in firing order; an empty list means that no request may go out at all.
    std::vector<uint32_t> requested;
  };
  // Requests are held between 0 and the goal: 2 + 5 = 7 with a goal of 3 asks for 3, and 1 - 4 =
  // -3 asks for 0. Negative amounts are written as a subtraction, such as 0-4. In the held
  // condition the result is 1, so the step is 1 + 1 = 2 and a progress of 1 asks for 3.
  const std::vector<Case> cases = {
      {"a step past the goal stops at it", 2, 3, {{"", "STEP(5)"}}, 1, {3}},
      {"a zero step asks nothing", 1, 3, {{"", "STEP(0)"}}, 1, {}},
      {"a negative step counts back instead of completing the mission", 3, 5, {{"", "STEP(0-1)"}}, 1, {2}},
      {"a negative step past zero stops at zero", 1, 5, {{"", "STEP(0-4)"}}, 1, {0}},
      {"a complete mission asks nothing", 3, 3, {{"", "STEP(1)"}}, 1, {}},
      {"a set below the progress is still sent", 2, 5, {{"", "SET(1)"}}, 1, {1}},
      {"a set to the progress is still sent", 2, 5, {{"", "SET(2)"}}, 1, {2}},
      {"a set past the goal stops at it", 2, 5, {{"", "SET(9)"}}, 1, {5}},
      {"a negative set asks for 0, not the goal", 2, 5, {{"", "SET(0-1)"}}, 1, {0}},
      {"a fraction asks nothing and stops the text", 1, 5, {{"", "STEP(1.5)STEP(1)"}}, 1, {}},
      {"an empty condition counts every firing from the confirmed value", 1, 5, {{"", "STEP(1)"}}, 2, {2, 2}},
      {"two bindings on one event each run", 1, 5, {{"", "STEP(1)"}, {"", "STEP(2)"}}, 1, {2, 3}},
      {"a failed condition asks nothing", 1, 5, {{"CHECK(VAR(result)=0)", "STEP(1)"}}, 1, {}},
      {"a held condition counts", 1, 5, {{"CHECK(VAR(result)=1)", "STEP(VAR(result)+1)"}}, 1, {3}},
      {"a bad expression fails only its own binding", 1, 5, {{"", "STEP(()"}, {"", "STEP(1)"}}, 1, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    // Every case reuses slot_1 and the id "m". A mission left in the slot would be updated in
    // place and keep the previous case's bindings, so both the missions and the status go before
    // the new row is set.
    missions->RemoveAllMissions();
    missions->status.reset();
    Rows({MissionsTestRow("m", c.bindings)});
    OneMission("m", c.progress, c.goal);
    // Two shots with STEP(1) from 1 ask for 2 twice, not 2 and then 3, since each step counts from
    // the confirmed progress.
    for (int32_t i = 0; i < c.shots; ++i) Shot();
    EXPECT_EQ(sent, c.requested);
    int32_t index = -1;
    EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index)->progress, c.progress);
  }
}

// Three statuses in turn: the first creates missions, the second mixes a kept, a changed and an
// unmentioned slot, and a null one clears everything.
TEST_F(MissionsManagerTest, AStatusMakesSubscribedMissionsAndTheBigPrizeAndASecondOneUpdatesThemInPlace) {
  // Row "d" is needed only by the second status. There is deliberately no row for the id
  // "unknown", which the first status names.
  Rows({MissionsTestRow("a", {{"", "STEP(1)"}}), MissionsTestRow("b", {{"", "STEP(1)"}}),
        MissionsTestRow("c", {{"", "STEP(1)"}}), MissionsTestRow("d", {{"", "STEP(1)"}})});
  protocol::get_missions_response first;
  first.set_can_replace(true);
  first.set_secs_to_next_timestamp(100);
  MissionsTestAdd(first, "slot_1", "a", 0, 5);
  MissionsTestAdd(first, "slot_2", "b", 1, 5);
  // Placed between two ordinary slots to show that the big prize is taken out of the list without
  // disturbing the missions after it. Its 2000 coins differ from the default 100, so the prize
  // checked below can only be its own.
  MissionsTestAdd(first, "big_chest", "big_chest", 20, 50, 2000);
  MissionsTestAdd(first, "slot_3", "c", 2, 5);
  MissionsTestAdd(first, "slot_4", "unknown", 0, 1);
  missions->MissionStatusReceived(&first);
  ASSERT_EQ(missions->GetMissionsIdList(), (std::vector<std::string>{"a", "b", "c"}));
  // The lines below dereference the optional, so the test stops here if it is empty.
  ASSERT_TRUE(missions->status->bigPrizeStatus);
  EXPECT_EQ(missions->status->bigPrizeStatus->progress, 20u);
  EXPECT_EQ(missions->status->bigPrizeStatus->total, 50u);
  EXPECT_EQ(missions->status->bigPrizeStatus->prizes.at(0).amount, 2000);
  EXPECT_EQ(missions->status->missions[0]->prizes.at(0).prizeId, ReroraMissionsManager::COINS_PRIZE_ID);
  // One subscription for each of a, b and c, which have one binding each; the entry without a row
  // adds none.
  EXPECT_EQ(RYGameEvents::GameEventsSystem::Subscriptions(typeid(RYGameEvents::shot))->size(), 3u);

  int32_t index = -1;
  // Held as shared pointers across the second status: slot1 to prove that the same object is kept,
  // slot2 so that mission "b" stays alive after the manager drops it.
  const auto slot1 = missions->GetMissionBySlotId("slot_1", index);
  const auto slot2 = missions->GetMissionBySlotId("slot_2", index);
  protocol::get_missions_response second;
  second.set_can_replace(false);
  second.set_secs_to_next_timestamp(100);
  // Same slot and same id, so the existing mission takes the new progress. The next entry gives
  // slot_2 another id, which replaces the mission there.
  MissionsTestAdd(second, "slot_1", "a", 3, 5);
  MissionsTestAdd(second, "slot_2", "d", 0, 4);
  MissionsTestAdd(second, "big_chest", "big_chest", 25, 50, 2000);
  missions->MissionStatusReceived(&second);
  // Compares pointers, not contents: a new mission with equal values would fail here.
  EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index), slot1);
  EXPECT_EQ(slot1->progress, 3u);
  EXPECT_TRUE(progressed.empty()) << "an in-place update raises no progress event";
  EXPECT_EQ(missions->GetMissionBySlotId("slot_2", index)->Id, "d");
  // The list is not sorted by slot. "b" is taken out and "d" is added at the end, so slot_2 now
  // comes after slot_3.
  EXPECT_EQ(missions->GetMissionsIdList(), (std::vector<std::string>{"a", "c", "d"})) << "slot_3 stays";
  EXPECT_FALSE(missions->status->CanReplace);
  EXPECT_EQ(missions->status->bigPrizeStatus->progress, 25u);
  sent.clear();
  // Calling the dropped mission directly gives one request; the shot then gives one each from a, c
  // and d, four in all. Were "b" still subscribed, there would be five.
  slot2->AddProgress(1);
  Shot();
  EXPECT_EQ(sent.size(), 4u) << "the removed mission still asks when called, but no longer hears shots";
  EXPECT_EQ(RYGameEvents::GameEventsSystem::Subscriptions(typeid(RYGameEvents::shot))->size(), 3u);

  // A null status drops the status and also ends the missions' subscriptions, so later shots reach
  // none of them.
  missions->MissionStatusReceived(nullptr);
  EXPECT_FALSE(missions->status);
  EXPECT_TRUE(RYGameEvents::GameEventsSystem::Subscriptions(typeid(RYGameEvents::shot))->empty());
}

// Delivers one answer message four times, changing one thing between deliveries, so that each
// refusal has a single cause: the failure flag, an empty slot, then another mission's id.
TEST_F(MissionsManagerTest, OnlyASuccessfulScoreAnswerMovesTheMissionAndRaisesItsProgress) {
  Rows({MissionsTestRow("m", {{"", "STEP(1)"}}), MissionsTestRow("replaced", {{"", "STEP(1)"}})});
  OneMission("m", 1, 3);
  Shot();
  ASSERT_EQ(sent, (std::vector<uint32_t>{2}));
  protocol::score_mission_response answer;
  // This field stays at Failure to the end, yet the last delivery is applied: the success argument
  // decides, not the status inside the message.
  answer.set_status(protocol::score_mission_response::Failure);
  // Points into the answer, so each later change through `m` alters the message delivered next.
  protocol::mission* m = answer.mutable_mission();
  m->set_slot_id("slot_1");
  m->set_id("m");
  m->set_current_progression(2);
  m->set_goal(3);
  missions->ReceiveMissionScoreUpdateResponse(answer, false);
  int32_t index = -1;
  EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index)->progress, 1u);
  // No mission is in slot_9, so even a successful answer for it changes nothing.
  m->set_slot_id("slot_9");
  missions->ReceiveMissionScoreUpdateResponse(answer, true);
  EXPECT_TRUE(progressed.empty());
  // The answer for the mission the slot held before: late, not this mission's.
  m->set_slot_id("slot_1");
  // This id has a row, so it is refused only because slot_1 now holds "m": slot and id must both
  // match.
  m->set_id("replaced");
  missions->ReceiveMissionScoreUpdateResponse(answer, true);
  EXPECT_TRUE(progressed.empty());
  EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index)->progress, 1u);
  m->set_id("m");
  missions->ReceiveMissionScoreUpdateResponse(answer, true);
  EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index)->progress, 2u);
  ASSERT_EQ(progressed.size(), 1u);
  EXPECT_EQ(progressed[0].from, 1u);
  EXPECT_EQ(progressed[0].to, 2u);
}

// Two results look alike but differ: -1 means that there is no countdown, 0 that the next mission
// is due. From 10 s, 6 s later leaves 4, and time past the end stays at 0 rather than going
// negative.
TEST_F(MissionsManagerTest, TheGenerationCountdownRunsFromTheStatusOnTheDeviceClock) {
  EXPECT_EQ(missions->GetTimeToNextGeneration(), -1.0f) << "no status";
  protocol::get_missions_response status;
  status.set_can_replace(true);
  status.set_secs_to_next_timestamp(10);
  missions->MissionStatusReceived(&status);
  EXPECT_FLOAT_EQ(missions->GetTimeToNextGeneration(), 10.0f);
  StepSeconds(6.0);
  EXPECT_NEAR(missions->GetTimeToNextGeneration(), 4.0f, 1e-3f);
  StepSeconds(4.0);
  EXPECT_EQ(missions->GetTimeToNextGeneration(), 0.0f);
  StepSeconds(5.0);
  EXPECT_EQ(missions->GetTimeToNextGeneration(), 0.0f);
  // A negative time from the server is passed on as "no countdown", not treated as one that has
  // already ended.
  status.set_secs_to_next_timestamp(-1);
  missions->MissionStatusReceived(&status);
  EXPECT_EQ(missions->GetTimeToNextGeneration(), -1.0f);
}

// With client version 5, "old" (up to 4) and "future" (from 6) are left out. "now" (5 to 5) stays
// because both bounds are inclusive, and "bare" stays because it names none.
TEST_F(MissionsManagerTest, TheSheetsKeepRowsInsideTheVersionBoundsAndTheLastSettingsRow) {
  ClientVersionId(5);
  // Events, conditions and actions are comma-separated and matched by position. The leading comma
  // in the condition of "now" gives shot an empty condition, which leaves the CHECK to match_end.
  Load(R"json({
    "dailyMissions": [
      {"missionId": "old", "minClientVersion": -1, "maxClientVersion": 4, "gameEvent": "shot", "action": "STEP(1)"},
      {"missionId": "now", "minClientVersion": 5, "maxClientVersion": 5, "skippable": true,
       "gameEvent": "shot,match_end", "gameEventCondition": ",CHECK(VAR(win)=0)", "action": "STEP(1),STEP(2)",
       "iconId": "icon", "package": "pack"},
      {"missionId": "future", "minClientVersion": 6, "gameEvent": "shot", "action": "STEP(1)"},
      {"missionId": "bare"}
    ],
    "dailyMissionsConfiguration": [{"unlockLevel": 2, "missionsCount": 4}, {"unlockLevel": 5}]
  })json");
  missions->ReadSheets(*manager, manager->ClientVersionId());
  const auto& rows = missions->GetMissionsDataHolder()->missionConfigurationData;
  ASSERT_EQ(rows.size(), 2u);
  const MissionConfigData& now = rows.at("now");
  EXPECT_TRUE(now.isSkippable);
  EXPECT_EQ(now.gameEvent, (std::vector<std::string>{"shot", "match_end"}));
  EXPECT_EQ(now.gameEventCondition.size(), 2u);
  EXPECT_EQ(now.gameEventAction.at(1), "STEP(2)");
  EXPECT_EQ(now.packageBundle, "pack");
  // An absent text splits into one empty string, not into an empty list.
  EXPECT_EQ(rows.at("bare").gameEvent, (std::vector<std::string>{""}));
  // The settings rows are not merged: the count of 4 in the first row is lost, since the last row
  // names no count.
  EXPECT_EQ(missions->MinLevelForFeature, 5);
  EXPECT_EQ(missions->MaxMissions, 3) << "the last row wins, with its defaults";
}

TEST_F(MissionsManagerTest, APrizesNameIsItsCurrencyOrTheCategoryOfItsBagOrTimedBag) {
  Step();  // the configuration is the running one once started
  using C = BagData::BagCategory;
  // Writes records straight into the running configuration's dictionaries, with no sheet to parse.
  // The key and the record's id must agree.
  const auto bag = [&](int32_t id, C category) {
    auto record = std::make_shared<BagData>();
    record->id = id;
    record->category = category;
    manager->bagsDictionary[id] = record;
  };
  bag(3000, C::commonPromo);
  bag(3001, C::premium);
  bag(3002, C::vipPromo);
  bag(3100, C::legendary);
  // Has a record within the bag ids, but its category has no display name, so the result is empty
  // just as for 3103, which has no record.
  bag(3101, C::tutorial);
  auto timed = std::make_shared<TimedBagData>();
  timed->id = 3102;
  // The expected key is "timed_bag_" followed by this category's name in lower case.
  timed->Category = C::timedPremium;
  manager->timedBagsDictionary[3102] = timed;
  bag(3300, C::common);  // not a bag product id
  const struct {
    uint32_t id;
    std::optional<std::string> key;
  } cases[] = {
      {8000, "menu_coins"},
      {8001, "menu_cash"},
      {3000, "shop_common_bag"},
      {3001, "menu_promo_champion_bag"},
      {3002, "shop_vip_bag"},
      {3100, "shop_legendary_bag"},
      {3102, "timed_bag_timedpremium"},
      {3101, std::nullopt},
      {3103, std::nullopt},
      {3300, std::nullopt},
      {100025, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReroraMissionsManager::GetPrizeNameFromId(c.id), c.key) << c.id;
}

// A currency prize is the currency's product, whatever product id the server
// also names; an amount past the signed range is no debt.
TEST(MissionPrizeTest, ACurrencyPrizeIsItsCurrencysProductAndAProductItsOwnId) {
  // The second row names a product id as well, yet Cash still gives 8001; only the Product type
  // uses the id. In the last row 4000000000 exceeds the signed maximum, so it is held at
  // 2147483647; a plain 32-bit conversion would make it -294967296.
  const struct {
    protocol::prize::prize_type type;
    uint32_t amount;
    uint32_t productId;
    uint32_t id;
    int32_t amountOut;
  } cases[] = {
      {protocol::prize::Coins, 300, 0, ReroraMissionsManager::COINS_PRIZE_ID, 300},
      {protocol::prize::Cash, 50, 5003, ReroraMissionsManager::CASH_PRIZE_ID, 50},
      {protocol::prize::Product, 2, 5003, 5003, 2},
      {protocol::prize::Coins, 4000000000u, 0, ReroraMissionsManager::COINS_PRIZE_ID, 2147483647},
  };
  for (const auto& c : cases) {
    protocol::prize prize;
    prize.set_type(c.type);
    prize.set_amount(c.amount);
    prize.set_product_id(c.productId);
    const RYMissions::PrizeData out = ReroraMissionsManager::ConvertProtoMissionPrize(prize);
    EXPECT_EQ(out.prizeId, c.id) << c.type << " " << c.amount;
    EXPECT_EQ(out.amount, c.amountOut) << c.type << " " << c.amount;
  }
}

TEST_F(MissionsManagerTest, ABindingNamingNoEventOrMissingItsTextsIsSkippedAndLogged) {
  MissionConfigData row = MissionsTestRow("m", {{"", "STEP(1)"}});
  // Three events against one condition and action: the first has its texts but no such event
  // exists, while the other two are real events without texts. Each entry thus fails for one of
  // the two reasons logged below.
  row.gameEvent = {"no_such_event", "shot", "match_end"};
  Rows({row});
  OneMission("m", 0, 5);
  int32_t index = -1;
  // The mission itself is still made and found in its slot; bad bindings cost it only its event
  // functions.
  EXPECT_EQ(missions->GetMissionBySlotId("slot_1", index)->GetEventFunctionsNumber(), 0)
      << "the only binding with its texts names no event";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no_such_event"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "has no condition or action text"));
}

// Adds the notices queue and the game manager to the base fixture, to follow a confirmed advance
// through the progress notifier to the queue, or to the notifier's held list while a match runs.
class MissionNoticesTest : public MissionsManagerTest {
 protected:
  void SetUp() override {
    MissionsManagerTest::SetUp();
    // Notices are raised only for players in group A of this test, so without this line the queue
    // would stay empty in every test here.
    Groups({{"daily_missions", "A"}});
    Rows({MissionsTestRow("m", {{"", "STEP(1)"}}), MissionsTestRow("n", {{"", "STEP(1)"}})});
    protocol::get_missions_response status;
    status.set_can_replace(true);
    status.set_secs_to_next_timestamp(-1);
    MissionsTestAdd(status, "slot_1", "m", 1, 5);
    MissionsTestAdd(status, "slot_2", "n", 0, 5);
    missions->MissionStatusReceived(&status);
    queue = CreateWith<ReroraNotification::NotificationsManager>("Notices");
    game = CreateWith<GameManager>("GameManager");
  }

  // Plays the server's answer without any shot or request before it. The progress is the new
  // total, not a step, and slot and id must match a mission from SetUp or the answer is ignored.
  void Confirm(const std::string& slot, const std::string& id, uint32_t progress) {
    protocol::score_mission_response answer;
    answer.set_status(protocol::score_mission_response::Success);
    answer.mutable_mission()->set_slot_id(slot);
    answer.mutable_mission()->set_id(id);
    answer.mutable_mission()->set_current_progression(progress);
    answer.mutable_mission()->set_goal(5);
    missions->ReceiveMissionScoreUpdateResponse(answer, true);
  }

  // The manager keeps ownership of the notifier; the cast reaches the held list, which the
  // interface type does not offer here.
  ReroraMissionProgressNotifier& Notifier() {
    return *dynamic_cast<ReroraMissionProgressNotifier*>(missions->GetMissionsProgressNotifier());
  }
  // Refers to the entry inside the queue, so use it before the queue changes. A wrong index or
  // another kind of notice throws and fails the test.
  const ReroraNotification::DailyMissionNotifData& Queued(size_t i) {
    return dynamic_cast<const ReroraNotification::DailyMissionNotifData&>(*queue->Queued().at(i));
  }

  ReroraNotification::NotificationsManager* queue = nullptr;
  GameManager* game = nullptr;
};

TEST_F(MissionNoticesTest, AdvancesDuringAMatchWaitAsOneNoticePerMissionAndOutsideOneGoesAtOnce) {
  game->IsOffgame = false;
  // The two advances of "m", 1 to 2 and 2 to 3, become one notice from 1 to 3: the first advance
  // gives the start and the last one the end.
  Confirm("slot_1", "m", 2);
  Confirm("slot_1", "m", 3);
  Confirm("slot_2", "n", 1);
  EXPECT_TRUE(queue->Queued().empty());
  // Asked while the match still runs: the notices stay held.
  Notifier().OnIsOffGame();
  EXPECT_TRUE(queue->Queued().empty());
  EXPECT_EQ(Notifier().waitingForOffgameNotifications.size(), 2u);

  // Set before the call, because OnIsOffGame looks at this flag itself and keeps the notices while
  // it is false.
  game->IsOffgame = true;
  Notifier().OnIsOffGame();
  ASSERT_EQ(queue->Queued().size(), 2u);
  EXPECT_EQ(Queued(0).mission->Id, "m");
  EXPECT_EQ(Queued(0).prevProgress, 1u);
  EXPECT_EQ(Queued(0).currProgress, 3u);
  EXPECT_EQ(Queued(0).Type(), ReroraNotification::NotificationType::DailyMission);
  // Handing the notices over empties the held list, so another call would not queue them again.
  EXPECT_TRUE(Notifier().waitingForOffgameNotifications.empty());

  // Outside a match the notice is queued within the confirmation itself, with no OnIsOffGame call.
  // It starts from 1, the progress confirmed during the match.
  Confirm("slot_2", "n", 2);
  ASSERT_EQ(queue->Queued().size(), 3u);
  EXPECT_EQ(Queued(2).prevProgress, 1u);
}

TEST_F(MissionNoticesTest, NoNoticeOutsideGroupAOrForProgressThatDidNotRise) {
  // The mission already stands at 1, so this answer is accepted but nothing rises.
  Confirm("slot_1", "m", 1);
  EXPECT_TRUE(queue->Queued().empty());
  // The group changes after the manager was set up and still takes effect, so it is looked up when
  // progress is confirmed. The next answer is a real rise from 1 to 2, which leaves the group as
  // the only reason for silence.
  Groups({{"daily_missions", "B"}});
  Confirm("slot_1", "m", 2);
  EXPECT_TRUE(queue->Queued().empty());
}

}  // namespace

namespace {

// Notes when the status is asked for, on the engine clock (no connection here).
class StatusAskingMissions : public ReroraMissionsManager {
 public:
  std::vector<double> asks;
  // Records the time and then runs the real request, so the answer time-out and its repeated
  // asking stay in play.
  void SendMissionsStatusRequest(bool userChanged) override {
    asks.push_back(engine::Time::timeAsDouble());
    ReroraMissionsManager::SendMissionsStatusRequest(userChanged);
  }
};

// Built on the plain sheets fixture because each case creates its own recording manager.
class NextStatusTest : public config_test::SheetsFixture {};

// The request needs both a free slot and a countdown. It goes two seconds after the countdown
// ends: 30 + 2 = 32, or 0 + 2 = 2 when a mission is already due.
TEST_F(NextStatusTest, WithAFreeSlotTheStatusIsAskedTwoSecondsAfterTheCountdownEnds) {
  struct Case {
    const char* name;
    int32_t missions;
    int32_t secsToNext;
    double askedAfter;  // negative: never within the 40 s watched
  };
  const Case cases[] = {
      {"two of three, 30 s to the next", 2, 30, 32.0},
      {"two of three, due now", 2, 0, 2.0},
      {"all three slots taken", 3, 30, -1.0},
      {"no countdown", 2, -1, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RYGameEvents::GameEventsSystem::Initialize();
    auto* missions = CreateWith<StatusAskingMissions>(std::string("Missions ") + c.name);
    std::map<std::string, MissionConfigData> rows;
    // All three rows exist in every case, so the number of missions made depends only on the
    // status.
    for (int32_t n = 1; n <= 3; ++n) rows["m" + std::to_string(n)] = MissionsTestRow("m" + std::to_string(n), {{"", "STEP(1)"}});
    missions->SetupMissionsData(std::move(rows));
    protocol::get_missions_response status;
    status.set_can_replace(true);
    status.set_secs_to_next_timestamp(c.secsToNext);
    for (int32_t n = 1; n <= c.missions; ++n)
      MissionsTestAdd(status, "slot_" + std::to_string(n), "m" + std::to_string(n), 0, 3);
    missions->MissionStatusReceived(&status);
    // Confirms the number of taken slots first; otherwise a mission that was not made would leave
    // a slot free and change what the case tests.
    ASSERT_EQ(missions->status->missions.size(), static_cast<size_t>(c.missions));
    // The engine clock runs on from case to case, so times are measured from this status.
    const double start = engine::Time::timeAsDouble();
    // Long enough to include the latest expected request, at 32 s.
    StepSeconds(40.0);
    if (c.askedAfter < 0) {
      EXPECT_TRUE(missions->asks.empty());
    } else {
      // Unanswered here, it is asked again after each answer time-out: the first ask is the one.
      ASSERT_FALSE(missions->asks.empty());
      // The tolerance allows for the request falling on a frame rather than at the exact second.
      EXPECT_NEAR(missions->asks[0] - start, c.askedAfter, 0.05);
    }
    // Removed at once, before the next case steps the same clock; a manager left alive would go on
    // running beside the new one.
    engine::Object::DestroyImmediate(missions->gameObject());
  }
}

}  // namespace
