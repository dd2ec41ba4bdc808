/*
 * Drives the shared SkillsManager through its public calls and reads the outcome from the skill
 * records, LastShotStats, the log and a hub widget. The fixture loads four stats and then equips a
 * ball before each test, because the shot numbers are only written with a current ball. Tests feed
 * in levels, cards, or hand-built protobuf reports and answers. Order matters in the upgrade
 * tests: a request, or a waitingUpdateData flag set by hand, has to precede an answer for it to
 * count.
 */
#include "customization/SkillsManager.h"

#include <array>

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "customization/balls/PlayerStatsIndicatorUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "net/ServerConnection.h"
#include "protocol/match.pb.h"
#include "protocol/purchases.pb.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::Skill;
using Rerora::SkillsManager;
using Rerora::SkillTypes;
using Stats = SkillsManager::ShotStats;

// Builds a fresh record on each call, with no cards and at level 1. The card table's entry count
// sets the highest level, so the default "1,5,15,35" allows levels 1 to 4.
std::shared_ptr<Skill> Stat(int32_t id, SkillTypes type, const std::string& cards = "1,5,15,35") {
  auto product = std::make_shared<OtherProductData>();
  product->priceList = {200, 400, 800};
  product->currencyList = {"coins", "coins", "cash"};
  auto data = std::make_shared<Rerora::SkillData>(id, type, cards, "icon", "title", "desc", engine::Color(), product);
  // Cards and upgrade requests address a stat by this second id, while lookups and server answers
  // use the first: stat 9001 has quantity id 9501.
  data->QuantityId = id + 500;
  return std::make_shared<Skill>(data, 0, 1);
}

// Gives each test four stats at level 1 and one equipped ball, so expected shot numbers can be
// worked out by hand.
class SkillsManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SkillsManager::Hooks::Reset();
    BallsManager::Hooks::Reset();
    skills().Initialize({Stat(9001, SkillTypes::POWER), Stat(9002, SkillTypes::ACCURACY), Stat(9003, SkillTypes::CURVE),
                         Stat(9004, SkillTypes::GLOVES)});
    // A current ball whose values are power 10, accuracy 12, curve 8.
    auto ball = std::make_shared<BallJsonData>();
    ball->id = 5000;
    ball->QuantityId = 6000;
    // Two levels, and each value list below has one entry for each. The ball is put at level 1, so
    // the first entries count.
    ball->levelValueList = {1, 5};
    ball->PowerLevelString = {10, 20};
    ball->AccuracyLevelString = {12, 22};
    ball->CurveLevelString = {8, 18};
    balls = CreateWith<BallsManager>("balls");
    balls->initialize({{5000, ball}});
    // The ball has to be held before it is equipped; an assertion here stops the set-up instead of
    // letting every shot number fail later.
    ASSERT_TRUE(balls->UpdateBallQuantity(5000, 1, 1));
    balls->onEquipBall(5000);
  }
  void TearDown() override {
    // Hooks are static, and a test may have stored a lambda that refers to its own locals, such as
    // the notice counter. Dropping it here keeps it from being called after those locals are gone.
    SkillsManager::Hooks::Reset();
    EngineFixture::TearDown();
  }
  static SkillsManager& skills() { return SkillsManager::Instance(); }
  // Sets all four levels and passes a card count of 0 with each, so cards given earlier in a test
  // don't outlast this call. Each update also refreshes the shot numbers.
  void Levels(int32_t power, int32_t accuracy, int32_t curve, int32_t gloves) {
    skills().UpdateSkillQuantity(9001, 0, power);
    skills().UpdateSkillQuantity(9002, 0, accuracy);
    skills().UpdateSkillQuantity(9003, 0, curve);
    skills().UpdateSkillQuantity(9004, 0, gloves);
  }

  BallsManager* balls = nullptr;
};

// A ball value counts in full at stat level 1, and each further level adds one: power 10 at level
// 3 gives 10 + 3 - 1 = 12. Gloves have no ball value, so the keeper gets the level itself.
TEST_F(SkillsManagerTest, BallValuesPlusStatLevelsMinusOneReachTheShotAndGlovesTheKeeper) {
  struct Case {
    int32_t power, accuracy, curve, gloves;
    Stats expected;
  };
  // The inputs start with power but ShotStats starts with accuracy, so the second case expects
  // accuracy 12 + 1 = 13 first, then power 12.
  for (const Case& c : {Case{1, 1, 1, 1, {12, 10, 8, 1}}, Case{3, 2, 4, 5, {13, 12, 11, 5}}}) {
    Levels(c.power, c.accuracy, c.curve, c.gloves);
    const Stats& s = skills().LastShotStats();
    EXPECT_EQ(s.ballPower, c.expected.ballPower);
    EXPECT_EQ(s.ballAccuracy, c.expected.ballAccuracy);
    EXPECT_EQ(s.ballCurve, c.expected.ballCurve);
    EXPECT_EQ(s.glovesSkill, c.expected.glovesSkill);
  }
}

// Forty cards make a level-up possible but don't perform it; the level changes only when one is
// given explicitly.
TEST_F(SkillsManagerTest, CardsNeverRaiseALevelAndSurviveARebuild) {
  skills().UpdateSkillQuantityByQuantityId(9501, 40);
  Skill* power = skills().GetSkill(9001);
  EXPECT_EQ(power->Level, 1);
  EXPECT_TRUE(power->CanLevelUp());
  EXPECT_EQ(skills().GetPossibleStatUpgradeCount(), 1);
  // Level 3 is set first so that the fall back to 1 after the rebuild can be seen.
  skills().UpdateSkillQuantity(9001, 40, 3);

  // The shorter list leaves out accuracy and curve, so their lookups must now miss: -1 for an id,
  // null for a record.
  skills().Initialize({Stat(9001, SkillTypes::POWER), Stat(9004, SkillTypes::GLOVES)});
  // Fetched again because the rebuild works from new records; the earlier pointer must not be used
  // past Initialize.
  power = skills().GetSkill(9001);
  EXPECT_EQ(power->Quantity, 40);
  EXPECT_EQ(power->Level, 1) << "levels wait for the session's products";
  EXPECT_EQ(skills().GetSkillByQuantityId(9501), power);
  EXPECT_EQ(skills().GetSkillsTypesList(), (std::vector<SkillTypes>{SkillTypes::POWER, SkillTypes::GLOVES}));
  EXPECT_EQ(skills().GetSkillId(SkillTypes::CURVE), -1);
  EXPECT_EQ(skills().GetSkill(5999), nullptr);
  EXPECT_EQ(skills().GetSkillByQuantityId(6499), nullptr);
}

// The cost of a step is the difference between neighbouring table entries, and level 0 costs the
// first entry alone.
TEST_F(SkillsManagerTest, TheCardsForALevelComeFromThatLevelsStep) {
  Skill* power = skills().GetSkill(9001);  // t = 1, 5, 15, 35, at level 1
  EXPECT_EQ(power->getQuantityForLevel(3), 35 - 15) << "not 35 minus the level-1 entry";
  EXPECT_EQ(power->getQuantityForLevel(1), 5 - 1);
  EXPECT_EQ(power->getQuantityForLevel(0), 1);
  EXPECT_EQ(power->getQuantityForTheNextLevel(), 4);
  power->Quantity = 9;
  power->Level = 2;
  // At level 2 the 9 cards count from the table's entry 5, which leaves 4.
  EXPECT_EQ(power->getQuantity(false), 4);
  // The maximum is the sum of the whole table, 1 + 5 + 15 + 35, not its last entry. The "n:10"
  // below is the next step, 15 - 5.
  EXPECT_EQ(power->getMaxQuantity(), 56);
  EXPECT_EQ(power->toString(), "[SKILL] owned t:POWER q:9 l:2 n:10");
}

TEST_F(SkillsManagerTest, AReportReplacesOnlyLevelsThatDiffer) {
  Levels(2, 2, 2, 2);
  google::protobuf::RepeatedPtrField<protocol::stat> report;
  for (const auto& [kind, level] : std::vector<std::pair<protocol::stat::st, uint32_t>>{
           {protocol::stat::Sp, 2}, {protocol::stat::Sa, 2}, {protocol::stat::Sc, 2}, {protocol::stat::Sg, 2},
           {protocol::stat::Bb, 1}}) {
    protocol::stat* s = report.Add();
    s->set_t(kind);
    s->set_l(level);
    s->set_bid(5000);
  }
  // Every reported level equals the one held, so nothing is replaced and the result is false.
  EXPECT_FALSE(skills().SkillReportReceived(report));
  // Index 2 is the curve entry. One differing level is enough for true, and curve becomes 8 + 4 -
  // 1 = 11.
  report.Mutable(2)->set_l(4);
  EXPECT_TRUE(skills().SkillReportReceived(report));
  EXPECT_EQ(skills().GetSkill(9003)->Level, 4);
  EXPECT_EQ(skills().LastShotStats().ballCurve, 8 + 3);
}

// The report's level is clamped to the stat's table, as the session's is,
// before it reaches the shot; a level read from a huge number is no negative one.
TEST_F(SkillsManagerTest, AReportsLevelOutsideTheTableIsClampedAndLogged) {
  struct Case {
    uint32_t reported;
    int32_t level;
    bool logged;
  };
  // The last two values turn negative when read as signed 32-bit numbers. They must clamp to the
  // top level 4, not to 1 as the reported 0 does.
  const Case cases[] = {{0, 1, true}, {3, 3, false}, {4, 4, false}, {5, 4, true}, {2147483648u, 4, true},
                        {4294967295u, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    // Power restarts at 2, a level no case ends on, so each report must count as a change.
    Levels(2, 1, 1, 1);
    // Emptied for each case, or a warning from an earlier one would satisfy the check below.
    log().Clear();
    google::protobuf::RepeatedPtrField<protocol::stat> report;
    protocol::stat* s = report.Add();
    s->set_t(protocol::stat::Sp);
    s->set_l(c.reported);
    EXPECT_EQ(skills().SkillReportReceived(report), c.level != 2);
    EXPECT_EQ(skills().GetSkill(9001)->Level, c.level);
    EXPECT_EQ(skills().LastShotStats().ballPower, 10 + c.level - 1);
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "outside 1 to 4"), c.logged);
  }
}

TEST_F(SkillsManagerTest, UpgradeAnswersNeedAPendingRequestAndASilentServerTimesOut) {
  int32_t notices = 0;
  SkillsManager::Hooks::showUpgradeError = [&] { ++notices; };
  Skill* curve = skills().GetSkill(9003);
  protocol::purchase_other_result answer;
  answer.set_purchase_id("9003");
  answer.set_result(protocol::purchase_other_result::Success);
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(curve->Level, 1) << "nothing was asked";

  curve->IsUpgrading = true;
  // The request takes the quantity id, 9503 for stat 9003. The failure clears the stat's mark and
  // shows one notice.
  skills().SendUpgradeSkill(9503);  // no connection: fails at once
  EXPECT_FALSE(curve->IsUpgrading);
  EXPECT_FALSE(skills().waitingUpdateData);
  EXPECT_EQ(notices, 1);

  // The wait is raised by hand, since no request can be sent here, and a time of 1e9 seconds lies
  // past its deadline.
  skills().waitingUpdateData = true;
  curve->IsUpgrading = true;
  skills().CheckUpgradeTimeout(1e9);
  EXPECT_FALSE(skills().waitingUpdateData);
  EXPECT_FALSE(curve->IsUpgrading);
  EXPECT_EQ(notices, 2);
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(curve->Level, 1) << "the late answer is ignored";
}

// The answer of an upgrade given up on may come while the next upgrade waits:
// it raises its own stat, and the wait goes on until the next one's answer.
TEST_F(SkillsManagerTest, ALateAnswerWhileAnotherUpgradeWaitsLeavesThatWaitToItsOwnAnswer) {
  // The connection object must exist before the request, or the send fails at once and no wait
  // begins.
  CreateWith<ServerConnection>("ServerConnection");
  Skill* power = skills().GetSkill(9001);
  Skill* accuracy = skills().GetSkill(9002);
  skills().SendUpgradeSkill(power->data->QuantityId);
  ASSERT_TRUE(skills().waitingUpdateData);
  // Giving up ends the wait but keeps the upgrade on record, which is why the answer for 9001 can
  // still raise power further down.
  skills().CheckUpgradeTimeout(1e9);
  ASSERT_FALSE(skills().waitingUpdateData);
  accuracy->IsUpgrading = true;
  skills().SendUpgradeSkill(accuracy->data->QuantityId);
  ASSERT_TRUE(skills().waitingUpdateData);

  protocol::purchase_other_result answer;
  answer.set_result(protocol::purchase_other_result::Success);
  answer.set_purchase_id("9001");
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(power->Level, 2);
  EXPECT_TRUE(skills().waitingUpdateData) << "the accuracy's upgrade still waits";
  EXPECT_TRUE(accuracy->IsUpgrading);
  EXPECT_EQ(accuracy->Level, 1);

  answer.set_purchase_id("9002");
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(accuracy->Level, 2);
  EXPECT_FALSE(accuracy->IsUpgrading);
  EXPECT_FALSE(skills().waitingUpdateData);
}

// Whatever the answer names, the wait is over: the stat it was for must not
// stay marked as upgrading, or its card would never take a tap again.
TEST_F(SkillsManagerTest, AnAnswerNamingAnotherStatEndsTheWaitAndFreesTheWaitingStat) {
  CreateWith<ServerConnection>("ServerConnection");
  Skill* accuracy = skills().GetSkill(9002);
  // Success and failure must both end the wait. The answer names curve, so accuracy stays at level
  // 1 either way.
  for (const auto result : {protocol::purchase_other_result::Success, protocol::purchase_other_result::Error}) {
    SCOPED_TRACE(result);
    accuracy->IsUpgrading = true;
    skills().SendUpgradeSkill(accuracy->data->QuantityId);
    ASSERT_TRUE(skills().waitingUpdateData);
    protocol::purchase_other_result answer;
    answer.set_result(result);
    answer.set_purchase_id("9003");
    skills().OnUpgradeSkillResults(answer);
    EXPECT_FALSE(skills().waitingUpdateData);
    EXPECT_FALSE(accuracy->IsUpgrading);
    EXPECT_EQ(accuracy->Level, 1);
  }
}

TEST_F(SkillsManagerTest, ASuccessfulUpgradeRaisesTheLevelAndRewritesTheShot) {
  // With the wait raised by hand, the stat to upgrade is found from the answer's purchase id
  // alone.
  skills().waitingUpdateData = true;
  protocol::purchase_other_result answer;
  answer.set_purchase_id("9001");
  answer.set_result(protocol::purchase_other_result::Success);
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(skills().GetSkill(9001)->Level, 2);
  EXPECT_FALSE(skills().waitingUpdateData);
  EXPECT_EQ(skills().LastShotStats().ballPower, 11);

  skills().waitingUpdateData = true;
  // A refused purchase is logged as an error and leaves the level at 2.
  answer.set_result(protocol::purchase_other_result::InsufficientFunds);
  skills().OnUpgradeSkillResults(answer);
  EXPECT_EQ(skills().GetSkill(9001)->Level, 2);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "[skill] OnUpgradeSkillError 9001"));
}

// The hub's widget: yellow for the stat's level, green for the ball's value, then clear.
TEST_F(SkillsManagerTest, TheHubWidgetDrawsLevelsThenTheBallsValuesAndFollowsChanges) {
  auto* widget = CreateWith<PlayerStatsIndicatorUI>("StatsWidget");
  engine::Transform* rows[4];
  const char* names[4] = {"power", "accuracy", "curve", "goalkeep"};
  for (int32_t r = 0; r < 4; ++r) {
    engine::GameObject* row = CreateObject(names[r], widget->gameObject());
    engine::GameObject* ticks = CreateObject("stat_tick_active", row);
    // Takes child index 0 in each row, so the ticks sit at indices 1 to 24 and the count below
    // starts at 1.
    CreateObject("label", ticks);  // no image: not a tick
    for (int32_t t = 0; t < 24; ++t) CreateObject("tick", ticks)->AddComponent<engine::ui::Image>();
    rows[r] = row->transform();
  }
  widget->power = rows[0];
  widget->accuracy = rows[1];
  widget->curve = rows[2];
  widget->goalkeep = rows[3];
  auto count = [&](int32_t row) {
    std::array<int32_t, 3> yellowGreenClear{};
    engine::Transform* ticks = rows[row]->GetChild(0);
    for (int32_t t = 1; t < ticks->childCount(); ++t) {
      const engine::Color c = ticks->GetChild(t)->gameObject()->GetComponent<engine::ui::Image>()->color();
      // Alpha is tested first, so a clear tick is never taken for a coloured one; of the rest, no
      // red means green and anything else yellow.
      ++yellowGreenClear[c.a == 0 ? 2 : c.r == 0 ? 1 : 0];
    }
    return yellowGreenClear;
  };

  Levels(3, 2, 4, 5);
  using Counts = std::array<int32_t, 3>;
  // Yellow shows the full level, not the level minus one, and the three counts add up to the 24
  // ticks: 3 + 10 + 11.
  EXPECT_EQ(count(0), (Counts{3, 10, 11}));
  EXPECT_EQ(count(1), (Counts{2, 12, 10}));
  EXPECT_EQ(count(2), (Counts{4, 8, 12}));
  EXPECT_EQ(count(3), (Counts{5, 0, 19})) << "gloves have no ball value";
  // Child 3 is the third image, the last yellow tick at power level 3.
  EXPECT_EQ(widget->GetLastFreeItem(rows[0], 0), rows[0]->GetChild(0)->GetChild(3)->gameObject()->GetComponent<engine::ui::Image>());
  EXPECT_EQ(widget->GetLastFreeItem(rows[0], 4), nullptr);
  Levels(1, 1, 1, 1);
  EXPECT_EQ(count(0), (Counts{1, 10, 13})) << "a change of the stats redraws it";
}

}  // namespace
