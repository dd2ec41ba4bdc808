/*
 * Tests the ball manager against a small fixed catalogue: card and level arithmetic, lookups with
 * fallbacks, upgrades, the server's report and the bot's choice. A base fixture builds a profile
 * and a manager; a derived one adds money, an equipped premium ball and an upgrade that is already
 * waiting. The tests drive the manager through its public calls, then read back records, balances,
 * collected events and the last shot numbers. Hooks and the shot numbers live outside the manager
 * under test, so the order of the setup steps matters.
 */
#include "customization/BallsManager.h"
#include "net/FeatureServices.h"

#include <gtest/gtest.h>

#include "app/ProfileBindings.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "customization/SkillsManager.h"
#include "customization/balls/ball_upgrade.h"
#include "config/records/CustomizationBotConfiguration.h"
#include "engine/math/Random.h"
#include "persistence/PlayerData.h"
#include "protocol/match.pb.h"
#include "protocol/notices.pb.h"
#include "protocol/purchases.pb.h"

namespace {

using Category = BallJsonData::BallCategory;
using Result = protocol::purchase_other_result;

// Every ball gets the same tables, so expected numbers depend on the level alone. Stats are read
// at level - 1: level 4 gives power 13. The price of a step is read at the current level - 1:
// going from 3 to 4 costs entry 2, 500 in cash.
std::shared_ptr<BallJsonData> Ball(int32_t id, int32_t card, Category category, int32_t minVersion = 0) {
  auto ball = std::make_shared<BallJsonData>();
  ball->id = id;
  ball->QuantityId = card;
  ball->UpgradePurchaseId = id - 4900;
  ball->Tag = "Ball" + std::to_string(id);
  ball->category = category;
  // Cumulative card counts: level 3 takes 15 cards in all, which is 10 more than level 2.
  ball->levelValueList = {1, 5, 15, 35};
  ball->PowerLevelString = {10, 11, 12, 13};
  ball->AccuracyLevelString = {12, 13, 14, 15};
  ball->CurveLevelString = {8, 9, 10, 11};
  ball->productData = std::make_shared<OtherProductData>();
  ball->productData->priceList = {100, 250, 500, 1000};
  // The currency changes at level 3, so the balance that moved tells which side of that level a
  // price came from.
  ball->productData->currencyList = {"coins", "coins", "cash", "cash"};
  ball->UpgradeCosts = ball->productData->priceList;
  // Measured against the client version 3 set in SetUp: the default 0 is usable, 7 is not.
  ball->MinClientVersion = minVersion;
  ball->foundInBags = true;
  return ball;
}

class BallsManagerTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The profile hands granted balls to this manager as the client binds it.
    freekick::app::UnwiredList waiting;
    freekick::app::BindProfileServices(waiting);
    // The hooks are static and outlive a test, so they are cleared here and again in TearDown; a
    // lambda left bound would refer to a fixture that is gone.
    BallsManager::Hooks::Reset();
    Rerora::SkillsManager::Hooks::Reset();
    // Must come before initialize, which gives no record to a ball this client cannot use.
    ClientVersionId(3);
    player = CreateWith<PlayerData>("PlayerData");
    balls = CreateWith<BallsManager>("balls");
    BallsManager::Catalogue catalogue;
    // 5000 and 5011 are fallback ids, so they must be present and usable for the lookups below to
    // have a record to return. 5012 and 5020 ask for version 7 and so exist only as configuration.
    for (auto ball : {Ball(5000, 6000, Category::common), Ball(5001, 6001, Category::common),
                      Ball(5006, 6006, Category::premium), Ball(5011, 6011, Category::vip),
                      Ball(5012, 6012, Category::vip, 7), Ball(5020, 6020, Category::legendary, 7)})
      catalogue.emplace(ball->id, ball);
    balls->initialize(catalogue);
  }
  void TearDown() override {
    BallsManager::Hooks::Reset();
    Rerora::SkillsManager::Hooks::Reset();
    SheetsFixture::TearDown();
  }

  // An answer to an upgrade, as the server sends it.
  static Result Answer(int32_t ballId, Result::result_enum result) {
    Result answer;
    // The answer names the ball by its own id in decimal text, not by UpgradePurchaseId, which
    // would be 106 for ball 5006.
    answer.set_purchase_id(std::to_string(ballId));
    answer.set_result(result);
    return answer;
  }

  PlayerData* player = nullptr;
  BallsManager* balls = nullptr;
};

// Held cards are the total less the threshold of the current level, and a step is the gap between
// two thresholds: at level 2 with 9 cards, 9 - 5 = 4 are held of 15 - 5 = 10. Level 1 differs, as
// nothing is taken off: 4 cards count as 4 held against a step of 4, yet no level up is allowed
// until the total reaches 5.
TEST_F(BallsManagerTest, CardTableDecidesLevelsAndStepsFromCumulativeCounts) {
  struct Case {
    int32_t level, cards;
    int32_t levelFromCards, held, nextStep;
    bool canLevelUp;
  };
  // t = 1, 5, 15, 35
  for (const Case& c : {Case{0, 0, 0, 0, 1, false}, Case{1, 4, 1, 4, 4, false}, Case{1, 5, 2, 5, 4, true},
                        Case{2, 9, 2, 4, 10, false}, Case{2, 16, 3, 11, 10, true}, Case{3, 20, 3, 5, 20, false}}) {
    // A separate object that borrows only the configuration, so the manager's stored record stays
    // untouched.
    BallObj ball(balls->GetBall(5000)->BallData, c.cards, c.level);
    SCOPED_TRACE("level " + std::to_string(c.level) + " cards " + std::to_string(c.cards));
    EXPECT_EQ(ball.getLevelFromQuantity(), c.levelFromCards);
    EXPECT_EQ(ball.getQuantity(false), c.held);
    EXPECT_EQ(ball.getQuantityForTheNextLevel(0), c.nextStep);
    EXPECT_EQ(ball.CanLevelUp(), c.canLevelUp);
  }
  BallObj fresh(balls->GetBall(5000)->BallData, 0, 0);
  fresh.updateSkillValues();
  EXPECT_FALSE(fresh.IsOwned());
  EXPECT_EQ(fresh.SkillPower, 10) << "a ball not owned shows its level-1 values";
  // The argument is the level the step starts from: 2 gives 15 - 5 = 10, and 0 gives the single
  // card of the first threshold.
  EXPECT_EQ(fresh.getQuantityForLevel(2), 10);
  EXPECT_EQ(fresh.getQuantityForLevel(0), 1);
}

TEST_F(BallsManagerTest, LookupsFallBackByCategoryAndUnusableBallsAreLeftOut) {
  EXPECT_TRUE(balls->IsInitialized());
  EXPECT_EQ(balls->GetBall(5006)->ID, 5006);
  EXPECT_EQ(balls->GetBall(4321)->ID, 5000) << "unknown ids get the common fallback";
  EXPECT_EQ(balls->GetBall(5012)->ID, 5011) << "a vip ball this client cannot use";
  EXPECT_EQ(balls->GetBall(5020)->ID, 5011) << "a legendary one goes to the vip fallback too";
  EXPECT_EQ(balls->GetUsableBallJsonData(5012)->id, 5011);
  EXPECT_EQ(balls->GetBallJsonData(5012)->id, 5012) << "the configured record is still there";
  EXPECT_EQ(balls->GetBallJsonData(777)->id, 5000);
  EXPECT_EQ(balls->GetBallByQuantityId(6999)->ID, 5000);
  EXPECT_EQ(balls->GetBallByQuantityIdForDataAccess(6999), nullptr);
  // Card 6012 belongs to a configured ball, but that ball has no record, so strict access gives
  // null just as for an unknown card.
  EXPECT_EQ(balls->GetBallByQuantityIdForDataAccess(6012), nullptr);
  // Ascending because the records sit in a map keyed by id; 5012 and 5020 are missing as unusable.
  EXPECT_EQ(balls->GetBallIds(), (std::vector<int32_t>{5000, 5001, 5006, 5011}));
  // The text has to match exactly, with two spaces after "Ball" and a lower-case ball5012,
  // although the Tag is "Ball5012".
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Ball  5012 (ball5012) is not available"));
}

TEST_F(BallsManagerTest, CardCountsSetLevelOneOnlyFromNothingOrExactlyOneCard) {
  struct Case {
    int32_t levelBefore, cards, levelAfter;
  };
  // The first row shows that a count of 1 also lowers a level, from 3 to 1. The third shows that
  // more cards leave an owned ball's level alone.
  for (const Case& c : {Case{3, 1, 1}, Case{0, 3, 1}, Case{2, 3, 2}, Case{0, 0, 0}}) {
    // Every row starts again from 7 cards, so nothing carries over from the row before.
    ASSERT_TRUE(balls->UpdateBallQuantity(5001, c.levelBefore, 7));
    ASSERT_TRUE(balls->UpdateBallQuantityByQuantityId(6001, c.cards));
    const BallObj* ball = balls->GetBall(5001);
    EXPECT_EQ(ball->level, c.levelAfter) << c.levelBefore << " with " << c.cards << " cards";
    EXPECT_EQ(ball->PrevQuantity, 7);
    // The new count replaces the old one and is not added to it: 7 followed by 3 leaves 3, with 7
    // kept as the previous count.
    EXPECT_EQ(ball->Quantity, c.cards);
  }
}

TEST_F(BallsManagerTest, IdsWithoutARecordNeverWriteToTheFallbackBall) {
  // 5011 is the ball that lookups of 5012 fall back to. It is given known values and equipped, so
  // a stray write would show in its record or in the shot numbers.
  ASSERT_TRUE(balls->UpdateBallQuantity(5011, 2, 6));
  balls->onEquipBall(5011);
  const Rerora::SkillsManager::ShotStats before = Rerora::SkillsManager::Instance().LastShotStats();

  EXPECT_FALSE(balls->UpdateBallQuantity(5012, 4, 40)) << "a ball this client cannot use";
  EXPECT_FALSE(balls->UpdateBallQuantityByQuantityId(6012, 40));
  // A count of 1 would set level 1, so a write through the fallback card 6000 would be seen as
  // ball 5000 leaving level 0.
  EXPECT_FALSE(balls->UpdateBallQuantityByQuantityId(6999, 1)) << "an unknown card id";
  // Takes the longer way, through the profile and the services bound in SetUp, which must keep the
  // same rule as the direct calls.
  player->OnNewItemReceived(6999, 3, false);  // granted cards of no ball
  player->OnNewItemReceived(5012, 1, false);  // a granted ball this client cannot use
  player->OnNewItemReceived(6012, 4, false);
  balls->StartUpgradeWait();
  balls->OnUpgradeBallResults(Answer(5012, Result::Success));

  const BallObj* vip = balls->GetBall(5011);
  EXPECT_EQ(vip->level, 2);
  EXPECT_EQ(vip->Quantity, 6);
  EXPECT_EQ(balls->GetBall(5000)->level, 0);
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats(), before);
  EXPECT_EQ(player->userData.softCurrency, 0u);
}

// Starts each test with ball 5006 at level 3, equipped, and an upgrade wait open. Both balances
// are 5000, so a charge in the wrong currency would be noticed.
class BallUpgradeTest : public BallsManagerTest {
 protected:
  void SetUp() override {
    BallsManagerTest::SetUp();
    player->userData.softCurrency = 5000;
    player->userData.hardCurrency = 5000;
    // Each event's data is copied into the list, because the delegate is handed only a pointer to
    // it.
    auto binding = RYGameEvents::GameEventFunctionToDelegateBuilder()
                       .ChooseGameEventFunction<RYGameEvents::ball_upgrade>()
                       .ChooseConditionDescriptor("")
                       .AddDelegate([this](RYGameEvents::GameEventItem*, const RYGameEvents::GameEventTriggerData* d,
                                           const std::string&) { events.push_back(*d); },
                                    "")
                       .Create();
    item = std::make_shared<RYGameEvents::GameEventItem>();
    item->AddEventFunctionToDelegate(binding);
    RYGameEvents::GameEventsSystem::AddGameEventItem(item, this);
    // Has to follow the base SetUp, which resets the hooks and would drop this counter.
    BallsManager::Hooks::showUpgradeError = [this] { ++errorNotices; };
    ASSERT_TRUE(balls->UpdateBallQuantity(5006, 3, 20));
    balls->onEquipBall(5006);
      // This form names no ball or level. An answer within the wait applies, but one after the
      // time-out has nothing to match.
      balls->StartUpgradeWait();
  }
  // The key must be present and hold an int32_t; std::get throws for another type.
  int32_t Int(const RYGameEvents::GameEventTriggerData& d, const std::string& key) {
    return std::get<int32_t>(*d.GetData(key));
  }

  std::shared_ptr<RYGameEvents::GameEventItem> item;
  std::vector<RYGameEvents::GameEventTriggerData> events;
  int32_t errorNotices = 0;
};

TEST_F(BallUpgradeTest, ASuccessSpendsThePriceBeforeTheLevelAndReportsTheNextPrice) {
  int32_t successes = 0;
  std::vector<Category> categories;
  balls->onUpgradeBallSuccess.Subscribe([&] { ++successes; });
  balls->onUpgradeBallUpdateValues.Subscribe([&](Category c) { categories.push_back(c); });

  // The price is taken while the level is still 3; raising the level first would charge 1000
  // instead of 500. The 20 cards are short of the 35 for level 4, and the level rises all the
  // same: the server's answer decides, not the card count.
  balls->OnUpgradeBallResults(Answer(5006, Result::Success));

  const BallObj* ball = balls->GetBall(5006);
  EXPECT_EQ(ball->level, 4);
  EXPECT_EQ(player->userData.hardCurrency, 5000u - 500u) << "UpgradeCosts[2], in cash at level 3";
  EXPECT_EQ(player->userData.softCurrency, 5000u);
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(categories, std::vector<Category>{Category::premium});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Int(events[0], "ballId"), 5006);
  EXPECT_EQ(Int(events[0], "ballLevel"), 4);
  EXPECT_EQ(Int(events[0], "upgradeCost"), 1000) << "UpgradeCosts[3]";
  // Counts steps above level 1, so the only owned premium ball, now at level 4, gives 3.
  EXPECT_EQ(Int(events[0], "premiumBallUpgradeCount"), 3);
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats().ballPower, 13) << "the current ball's level-4 power";
}

// The card that put the waiting panel up may have been redrawn (a bundle came
// in) and its routine with it: the answer itself takes the panel down.
TEST_F(BallUpgradeTest, EveryAnswerToTheWaitTakesTheWaitingPanelDown) {
  int32_t hidden = 0;
  // This service is shared by all tests, so the binding is kept to be put back at the end.
  const auto bound = net::FeatureServices::hideWaitingPanel;
  net::FeatureServices::hideWaitingPanel = [&] { ++hidden; };
  for (const auto result : {Result::Success, Result::InsufficientFunds}) {
    SCOPED_TRACE(result);
    hidden = 0;
    // The success raises the ball to 4, so the second round asks for 5; reading the level each
    // time keeps the request one step ahead.
    balls->StartUpgradeWait(5006, balls->GetBall(5006)->level + 1);
    balls->OnUpgradeBallResults(Answer(5006, result));
    EXPECT_EQ(hidden, 1);
  }
  // The counter is a local captured by reference, so the lambda must not stay bound after the
  // test. EXPECT checks do not leave the function, so this runs even when one fails.
  net::FeatureServices::hideWaitingPanel = bound;
}

TEST_F(BallUpgradeTest, AFailureOrASilentServerChangesNothingLasting) {
  balls->OnUpgradeBallResults(Answer(5006, Result::InsufficientFunds));
  EXPECT_EQ(balls->GetBall(5006)->level, 3);
  EXPECT_FALSE(balls->waitingUpdateData);

  balls->StartUpgradeWait();
  // 19 seconds, then 2 more, step across the 20-second limit from both sides.
  StepSeconds(balls->UpgradeTimeoutSeconds - 1);
  EXPECT_TRUE(balls->waitingUpdateData) << "still within the wait";
  StepSeconds(2);
  EXPECT_FALSE(balls->waitingUpdateData) << "the wait ends on its own";
  // The count is 1 in total, so the refusal above raised no notice through this hook; only the
  // silence did.
  EXPECT_EQ(errorNotices, 1);

  // The wait was started without a ball, so this late success cannot be tied to a request and is
  // dropped with a warning.
  balls->OnUpgradeBallResults(Answer(5006, Result::Success));  // the late answer
  EXPECT_EQ(balls->GetBall(5006)->level, 3);
  EXPECT_EQ(player->userData.hardCurrency, 5000u);
  EXPECT_EQ(player->userData.softCurrency, 5000u);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "with no upgrade pending"));
}

// The wait's time-out frees the page, never the upgrade the server made: its
// answer applies once whenever it comes, and a second one changes nothing.
TEST_F(BallUpgradeTest, AnAnswerAfterTheTimeOutStillUpgradesOnceAndARepeatChangesNothing) {
  // Naming the ball and the level is what lets the answer apply after the wait has ended.
  balls->StartUpgradeWait(5006, 4);
  StepSeconds(balls->UpgradeTimeoutSeconds + 1);
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_EQ(errorNotices, 1);
  // The first pass uses up the remembered upgrade; the second must find none, so level, balance
  // and event count stay as they were.
  for (int32_t answer = 0; answer < 2; ++answer) {
    SCOPED_TRACE(answer);
    balls->OnUpgradeBallResults(Answer(5006, Result::Success));
    EXPECT_EQ(balls->GetBall(5006)->level, 4);
    EXPECT_EQ(player->userData.hardCurrency, 5000u - 500u);
    EXPECT_EQ(events.size(), 1u);
  }
  EXPECT_EQ(errorNotices, 1);
  // An answer for another ball than the one given up on is foreign.
  balls->StartUpgradeWait(5006, 5);
  StepSeconds(balls->UpgradeTimeoutSeconds + 1);
  balls->OnUpgradeBallResults(Answer(5011, Result::Success));
  EXPECT_EQ(player->userData.hardCurrency, 5000u - 500u);
}

// The answer of an upgrade given up on may come while the next upgrade waits:
// it upgrades its own ball, and the wait goes on until the next one's answer.
TEST_F(BallUpgradeTest, ALateAnswerWhileAnotherUpgradeWaitsLeavesThatWaitToItsOwnAnswer) {
  // The abandoned upgrade and the newly sent one are remembered separately, and an answer is
  // matched to either by its ball id. Ball 5006 pays in cash and 5011 in coins, so the two charges
  // cannot be confused.
  balls->StartUpgradeWait(5006, 4);
  StepSeconds(balls->UpgradeTimeoutSeconds + 1);
  ASSERT_FALSE(balls->waitingUpdateData);
  ASSERT_TRUE(balls->UpdateBallQuantity(5011, 2, 20));
  balls->StartUpgradeWait(5011, 3);

  balls->OnUpgradeBallResults(Answer(5006, Result::Success));
  EXPECT_EQ(balls->GetBall(5006)->level, 4);
  EXPECT_EQ(player->userData.hardCurrency, 5000u - 500u);
  EXPECT_TRUE(balls->waitingUpdateData) << "the vip ball's upgrade still waits";
  EXPECT_EQ(balls->GetBall(5011)->level, 2);

  balls->OnUpgradeBallResults(Answer(5011, Result::Success));
  EXPECT_EQ(balls->GetBall(5011)->level, 3);
  EXPECT_EQ(player->userData.softCurrency, 5000u - 250u) << "UpgradeCosts[1], in coins at level 2";
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(BallUpgradeTest, ALostConnectionEndsTheWaitWithTheErrorNotice) {
  balls->OnConnectionLost();
  EXPECT_FALSE(balls->waitingUpdateData);
  EXPECT_EQ(errorNotices, 1);
  // The first call already closed the wait opened in SetUp, so a repeated loss must stay silent.
  balls->OnConnectionLost();
  EXPECT_EQ(errorNotices, 1) << "nothing was waiting the second time";
}

// The report puts a copy at the server's level in place as the current ball. The return value
// speaks of the level only, so a change of ball at an equal level gives false.
TEST_F(BallsManagerTest, TheReportedLevelReachesTheShotWhileTheRecordKeepsItsOwn) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 1, 3));
  ASSERT_TRUE(balls->UpdateBallQuantity(5006, 2, 9));
  balls->onEquipBall(5000);
  google::protobuf::RepeatedPtrField<protocol::stat> stats;
  auto add = [&](protocol::stat::st kind, uint32_t level, uint32_t ballId) {
    protocol::stat* s = stats.Add();
    s->set_t(kind);
    s->set_l(level);
    s->set_bid(ballId);
  };
  // An entry of another kind with ball id 0 comes first, so the ball's entry has to be found by
  // its kind and not by its position.
  add(protocol::stat::Sp, 1, 0);
  add(protocol::stat::Bb, 2, 5006);
  EXPECT_FALSE(balls->BallReportReceived(stats)) << "another ball at its stored level: switched, nothing to report";
  EXPECT_EQ(balls->CurrentBall()->ID, 5006);

  stats.Mutable(1)->set_l(4);
  EXPECT_TRUE(balls->BallReportReceived(stats));
  EXPECT_EQ(balls->CurrentBall()->level, 4);
  EXPECT_EQ(balls->GetBall(5006)->level, 2) << "the stored record keeps its level";
  // 13 is the power of level 4; the stored level 2 would give 11.
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats().ballPower, 13);

  // The reset drops the reported copy and goes back to 5000, the ball equipped before the report.
  balls->OnBallTweakReceived();
  EXPECT_EQ(balls->CurrentBall()->ID, 5000);
}

TEST_F(BallsManagerTest, OnlyTheCurrentBallsChangesReachTheShot) {
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 1, 1));
  balls->onEquipBall(5000);
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats().ballPower, 10);
  // Level 4 would give power 13, so a leak from this ball would be visible against the expected
  // 10.
  ASSERT_TRUE(balls->UpdateBallQuantity(5001, 4, 40));
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats().ballPower, 10) << "another ball";
  ASSERT_TRUE(balls->UpdateBallQuantity(5000, 3, 20));
  EXPECT_EQ(Rerora::SkillsManager::Instance().LastShotStats().ballPower, 12);
}

TEST_F(BallsManagerTest, BotBallWeightsMoveTowardsBetterBallsBySkill) {
  CustomizationBotConfiguration config;
  config.premiumBallPercentage = 20;
  config.vipBallPercentage = 10;
  const BallsManager::BotBallWeights medium = BallsManager::BotWeights(config, 2);
  // The configured shares are 0.7, 0.2 and 0.1. At skill 2 the common share gives up 0.315, and
  // each of the others gains half of it, 0.1575, so the sum stays 1.
  EXPECT_NEAR(medium.common, 0.385f, 1e-6f);
  EXPECT_NEAR(medium.premium, 0.3575f, 1e-6f);
  EXPECT_NEAR(medium.vip, 0.2575f, 1e-6f);

  // Seeded draws give each list, and a legendary ball never.
  engine::Random::InitState(53);
  std::map<int32_t, int32_t> picks;
  // With these weights, 400 draws should give about 143 premium and 103 vip balls, so finding none
  // would point to a list that is never drawn from.
  for (int32_t i = 0; i < 400; ++i) ++picks[balls->ChooseBallForBot(0, config, 2)];
  for (const auto& [id, count] : picks) EXPECT_TRUE(id == 5000 || id == 5001 || id == 5006 || id == 5011) << id;
  EXPECT_GT(picks[5006], 0);
  EXPECT_GT(picks[5011], 0);

  // With both percentages at 0, skill alone must not bring in a better ball, not even at the top
  // level 5.
  config.premiumBallPercentage = config.vipBallPercentage = 0;
  for (int32_t skill = 0; skill <= 5; ++skill) {
    const int32_t id = balls->ChooseBallForBot(0, config, skill);
    EXPECT_TRUE(id == 5000 || id == 5001) << "a common ball at skill " << skill;
  }
}

TEST_F(BallsManagerTest, ABotWithoutBallsFromBagsGetsTheFallback) {
  auto only = Ball(5000, 6000, Category::common);
  only->foundInBags = false;
  // A second initialize replaces the whole catalogue, leaving no ball that bots may draw. The
  // result is still 5000, although that ball is itself not found in bags.
  balls->initialize({{5000, only}});
  CustomizationBotConfiguration config;
  config.premiumBallPercentage = 50;
  EXPECT_EQ(balls->ChooseBallForBot(0, config, 5), 5000);
}

}  // namespace
