/*
 * Drives the in-process match server with request messages and checks what it answers, through a
 * services object that records the calls. The fixture gives each test a tier with known limits,
 * the server and a turn manager; a queue request then fills both sides' counters, and later
 * messages act on them. Expected times are the tier's seconds in milliseconds. Where the first
 * kicker is drawn, the test reads the generator's next value ahead.
 */
#include "match/control/FakeServer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "match/control/BotMatchTestServices.h"
#include "match/control/TurnManager.h"
#include "testing/EngineFixture.h"
#include "protocol/req.pb.h"

namespace {

using match_test::RecordingBotServices;
using protocol::req;

// These two must match the gameplay numbers the server compares with; a race runs on a match
// clock, a duel is counted in kicks.
constexpr int32_t kTargetRace = 1;
constexpr int32_t kPenaltykick = 2;

class FakeServerTest : public EngineFixture {
 protected:
  // The recording services are installed before the server is created, so whatever it asks for
  // from then on gets this tier. The step lets a frame pass before the test body runs.
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<RecordingBotServices>();
    Rerora::TierData tier;
    tier.id = 3;
    tier.pointsToWin = 5;
    tier.turnTimeout = 10;
    tier.matchDuration = 90;
    tier.luckyBallRate = Rerora::Rate::MedRate;
    services->tier = tier;
    Rerora::BotMatchServices::Set(services);
    fake = CreateWith<FakeServer>("FakeServer");
    turns = CreateWith<TurnManager>("TurnManager");
    turns->SetPlayerId("me");
    Step();
  }
  void TearDown() override {
    // Cleared before the engine goes down, so that no later test reaches this test's services.
    Rerora::BotMatchServices::Set(nullptr);
    EngineFixture::TearDown();
  }

  static req Kind(req::type_enum type) {
    req r;
    r.set_type(type);
    return r;
  }
  // The type is GameScored for a miss too; the scoring id alone, "1" or "0", tells the server
  // whether a goal was made.
  static req Outcome(bool scored) {
    req r = Kind(req::ShotOutcome);
    r.mutable_shot_outcome_data()->set_type(protocol::shot_outcome::GameScored);
    r.mutable_shot_outcome_data()->set_scoring_player_id(scored ? "1" : "0");
    return r;
  }
  // The next value the shared generator would give Range(0, 100000), left undrawn.
  static int32_t PeekStartDraw() {
    // Putting the state back means the server's own draw yields the same number, so the test knows
    // the choice beforehand. This holds while the server makes that draw before any other in the
    // same message.
    const engine::Random::State kept = engine::Random::state();
    const int32_t r = engine::Random::Range(0, 100000);
    engine::Random::setState(kept);
    return r;
  }
  void Queue() { fake->ReceiveMessages(Kind(req::EnterGameQueueRequest), true); }

  std::shared_ptr<RecordingBotServices> services;
  FakeServer* fake = nullptr;
  TurnManager* turns = nullptr;
};

// The last argument, 5, is the points to win and also the kicks per side in the regular series. At
// 3-0 after three kicks each, the side behind has two kicks left and cannot make up three. At 6-5
// with six kicks against five, the reply is still due.
TEST_F(FakeServerTest, PenaltySeriesEndsWhenTheSideBehindCannotCatchUpThenInSuddenDeath) {
  struct Case {
    int32_t playerPoints, playerShots, opponentPoints, opponentShots;
    bool decided;
  } cases[] = {
      {3, 3, 0, 3, true},   // two kicks left, three behind
      {2, 2, 0, 2, false},  // three kicks left, two behind
      {0, 3, 3, 3, true},   // the player is the side behind
      {5, 5, 5, 5, false},
      {6, 6, 5, 6, true},   // sudden death after a pair of kicks
      {6, 6, 5, 5, false},  // not until the pair is complete
      {5, 6, 5, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.playerPoints << "/" << c.playerShots << " - " << c.opponentPoints << "/"
                                      << c.opponentShots);
    EXPECT_EQ(FakeServer::CheckPenaltyEnd(c.playerPoints, c.playerShots, c.opponentPoints, c.opponentShots, 5),
              c.decided);
  }
}

TEST_F(FakeServerTest, ALuckyBallNeverComesTwiceInARowAndChancesClimbByTwoToTwelve) {
  turns->SetSwapLogic(TurnManager::TurnSwapLogic::Together);
  turns->SetTogheterTime(60);
  fake->tierData.luckyBallRate = Rerora::Rate::MedRate;
  FakeServer::PlayerState bot(true);
  EXPECT_FLOAT_EQ(bot.lucky_ball_perc, 6);
  EXPECT_FLOAT_EQ(FakeServer::PlayerState(false).lucky_ball_perc, 10);

  // A side that keeps losing its draws climbs to the cap and stays there.
  bot.lucky_ball_perc = 0;
  // Each lost draw adds the step of 2, held at 12, which is why the seventh expected value repeats
  // the sixth.
  for (float expected : {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 12.0f}) {
    EXPECT_FALSE(fake->DetermineLuckyBall(bot));
    EXPECT_FLOAT_EQ(bot.lucky_ball_perc, expected);
  }
  // A sure draw halves the chance; the next shot draws nothing and climbs again.
  bot.lucky_ball_perc = 100;
  EXPECT_TRUE(fake->DetermineLuckyBall(bot));
  EXPECT_FLOAT_EQ(bot.lucky_ball_perc, 50);
  // An unchanged generator state proves that the shot after a lucky ball is refused without a
  // draw. The chance goes up from 50 by one step of 2 and is then held at 12.
  const engine::Random::State before = engine::Random::state();
  EXPECT_FALSE(fake->DetermineLuckyBall(bot));
  EXPECT_EQ(engine::Random::state(), before);
  EXPECT_FLOAT_EQ(bot.lucky_ball_perc, 12);
  EXPECT_EQ(bot.consecutiveLuckyBalls, 0);

  // The exits change nothing: too little time left, no lucky balls in the tier, the first match after the tutorial.
  FakeServer::PlayerState kept(false);
  kept.lucky_ball_perc = 100;
  // Just under the 8 seconds that must remain.
  turns->SetTogheterTime(7.9f);
  EXPECT_FALSE(fake->DetermineLuckyBall(kept));
  turns->SetTogheterTime(60);
  fake->tierData.luckyBallRate = Rerora::Rate::None;
  EXPECT_FALSE(fake->DetermineLuckyBall(kept));
  // With the rate at Always and the chance at 100, the tutorial flag is what refuses the ball.
  fake->tierData.luckyBallRate = Rerora::Rate::Always;
  fake->firstMatchAfterTutorial = true;
  EXPECT_FALSE(fake->DetermineLuckyBall(kept));
  EXPECT_FLOAT_EQ(kept.lucky_ball_perc, 100);
}

TEST_F(FakeServerTest, ShotOutcomesCountGoalsAndArmTheShootersLuckyBall) {
  services->gameplay = kTargetRace;
  turns->SetSwapLogic(TurnManager::TurnSwapLogic::Together);
  turns->SetTogheterTime(60);
  Queue();
  // A sure draw makes the bot's first outcome arm a lucky ball, whatever the generator holds.
  fake->opponentState->lucky_ball_perc = 100;
  fake->ReceiveMessages(Outcome(true), true);
  fake->ReceiveMessages(Outcome(false), false);
  fake->ReceiveMessages(Outcome(true), true);
  EXPECT_EQ(fake->GetOpponentShotsScored(), 2);
  EXPECT_EQ(fake->GetPlayerShotsScored(), 0);
  EXPECT_EQ(fake->opponentState->shots_count, 2);
  EXPECT_EQ(fake->playerState->shots_count, 1);
  // The bot's first shot won its lucky ball (for the opponent's ball); its second could not.
  ASSERT_GE(services->luckyBalls.size(), 1u);
  EXPECT_FALSE(services->luckyBalls[0]);

  // In a duel the turns are counted at turn end, not at the outcome.
  services->gameplay = kPenaltykick;
  // A new queue request starts the counters from zero, so the numbers below come from the one shot
  // that follows.
  Queue();
  fake->ReceiveMessages(Outcome(true), false);
  EXPECT_EQ(fake->playerState->shots_count, 0);
  EXPECT_EQ(fake->GetPlayerShotsScored(), 1);
}

TEST_F(FakeServerTest, QueueRequestAnswersAndAnnouncesTheMatchWithThreeTricksAndNoSeed) {
  // Tier ids 0, 9 and -2 lie outside the table of 1 to 8, yet must give three tricks and come back
  // unchanged in the answer.
  for (int32_t tierId : {0, 3, 9, -2}) {
    for (int32_t gameplay : {kTargetRace, kPenaltykick}) {
      SCOPED_TRACE(::testing::Message() << "tier " << tierId << " gameplay " << gameplay);
      services->tierId = tierId;
      services->gameplay = gameplay;
      services->starting.clear();
      Queue();
      ASSERT_EQ(services->starting.size(), 1u);
      const protocol::game_starting& g = services->starting[0];
      ASSERT_EQ(g.tricks_list_size(), 3);
      for (int32_t trick : g.tricks_list()) {
        EXPECT_GE(trick, 1);
        EXPECT_LE(trick, 3);
      }
      EXPECT_EQ(g.random_seed(), 0);
      // The tier's 90 seconds go out as 90000 milliseconds in a race; a duel has no match clock
      // and reports 0.
      EXPECT_EQ(g.match_duration(), gameplay == kTargetRace ? 90000 : 0);
      EXPECT_EQ(g.opponent_id(), "bot-1");
      EXPECT_EQ(g.game_metadata().tier_id(), tierId);
      EXPECT_TRUE(g.game_metadata().eligible_for_leaderboard_winnings());
      ASSERT_EQ(g.opponent_stats_size(), 5);
      const protocol::stat::st order[] = {protocol::stat::Bb, protocol::stat::Sa, protocol::stat::Sc,
                                          protocol::stat::Sg, protocol::stat::Sp};
      for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(g.opponent_stats(i).t(), order[i]);
      EXPECT_EQ(g.opponent_stats(0).bid(), 5000u);
      // The bot is on the player's own build.
      EXPECT_EQ(g.opponent_client_version(), "82");
    }
  }
  // Four tiers times two gameplays, with one queue answer for each pair.
  EXPECT_EQ(services->queueResults, 8);
}

TEST_F(FakeServerTest, FirstKickerFollowsTheLevelGapTheLosingStreakAndTheTutorial) {
  struct Case {
    const char* name;
    int32_t playerLevel, lossStreak;
    bool afterTutorial;
    int32_t chance;  // percent; -1: always
  } cases[] = {
      {"five levels above the bot", 10, 0, false, 20},
      {"at the bot's level", 5, 0, false, 0},
      {"below the bot", 2, 0, false, 0},
      {"on a losing streak", 2, 1, false, 80},
      {"first match after the tutorial", 1, 0, true, -1},
  };
  turns->SetOpponentLevel(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue();
    // The profile is changed after the queue request, so the level and the streak must be read
    // when the field is ready.
    services->player.level = c.playerLevel;
    services->player.lossStreak = c.lossStreak;
    fake->firstMatchAfterTutorial = c.afterTutorial;
    for (int32_t round = 0; round < 40; ++round) {
      const int32_t r = PeekStartDraw();
      services->started.clear();
      fake->ReceiveMessages(Kind(req::FieldReady), false);
      ASSERT_EQ(services->started.size(), 1u);
      // The last two digits of the draw decide: with a chance of 20, a draw of 54319 gives 19 and
      // the player starts, 54320 gives 20 and the bot starts. A chance of 0 cannot let the player
      // start.
      const bool playerFirst = c.chance < 0 || r % 100 < c.chance;
      EXPECT_EQ(services->started[0].starting_player_id(), playerFirst ? "me" : "bot-1") << r;
      EXPECT_EQ(services->started[0].countdown(), 3000);
      EXPECT_EQ(services->started[0].turn_timeout(), 10000);
      EXPECT_TRUE(fake->matchOn);
      EXPECT_FALSE(fake->lastShot);
    }
  }
}

TEST_F(FakeServerTest, TurnEndsStartTurnsSwapDuelRolesAndEndADecidedSeries) {
  // Race: the bot's turn end starts no shared turn; the player's starts one without a swap.
  services->gameplay = kTargetRace;
  Queue();
  fake->ReceiveMessages(Kind(req::TurnEnd), true);
  EXPECT_EQ(services->aiTurnEndSent, 1);
  EXPECT_TRUE(services->turns.empty());
  fake->ReceiveMessages(Kind(req::TurnEnd), false);
  ASSERT_EQ(services->turns.size(), 1u);
  EXPECT_FALSE(services->turns[0].first.swap_roles());
  EXPECT_EQ(services->turns[0].first.turn_timeout(), 10000);

  // Duel: every turn end swaps the roles, until the series is decided.
  services->gameplay = kPenaltykick;
  services->turns.clear();
  Queue();
  bool bot = false;
  // The player kicks first and the sides alternate, so four turn ends make two kicks each.
  for (int32_t i = 0; i < 4; ++i, bot = !bot) fake->ReceiveMessages(Kind(req::TurnEnd), bot);
  ASSERT_EQ(services->turns.size(), 4u);
  for (const auto& [turn, isBot] : services->turns) EXPECT_TRUE(turn.swap_roles());
  EXPECT_EQ(fake->playerState->shots_count, 2);
  EXPECT_EQ(fake->opponentState->shots_count, 2);

  // 3-0 after three kicks each: decided, reported, no further turn.
  services->scores = Rerora::BotMatchServices::Scores{3, 0, 3, 0};
  // After this kick the bot is three behind with three of its five kicks left, so the series goes
  // on and a fifth turn starts. The bot's own turn end then leaves it two kicks, which decides the
  // match.
  fake->ReceiveMessages(Kind(req::TurnEnd), false);
  fake->ReceiveMessages(Kind(req::TurnEnd), true);
  EXPECT_EQ(services->turns.size(), 5u);
  ASSERT_EQ(services->outcomes.size(), 1u);
  EXPECT_EQ(services->outcomes[0].type(), protocol::shot_outcome::GameOver);
  EXPECT_EQ(services->outcomes[0].winner_id(), "me");
  EXPECT_EQ(services->outcomes[0].final_player_points(), 3);
  ASSERT_EQ(services->ended.size(), 1u);
  EXPECT_EQ(services->ended[0].playerWin, 1);
  EXPECT_FALSE(services->ended[0].quitRequested);
  EXPECT_EQ(services->ended[0].lastTierId, -1);
  EXPECT_EQ(services->ended[0].careerStage, -1);
  EXPECT_EQ(services->pendingRemoved, 1);
}

TEST_F(FakeServerTest, ADrawnRaceGoesToExtraTimeFourSecondsOnAndReopensWhenTheServerClockGetsThere) {
  services->gameplay = kTargetRace;
  services->scores = Rerora::BotMatchServices::Scores{2, 2, 2, 2};
  Queue();
  fake->ReceiveMessages(Kind(req::FieldReady), false);
  fake->EndMatch();
  ASSERT_EQ(services->outcomes.size(), 1u);
  const protocol::shot_outcome& extra = services->outcomes[0];
  EXPECT_EQ(extra.type(), protocol::shot_outcome::ExtraTime);
  EXPECT_EQ(extra.extra_time_start(), 1'004'000);
  EXPECT_EQ(extra.shot_type(), -1);
  EXPECT_TRUE(fake->isExtraTime);
  EXPECT_FALSE(fake->matchOn);
  EXPECT_TRUE(fake->lastShot);
  EXPECT_TRUE(services->ended.empty());

  // Closed once: later expiries change nothing until extra time begins.
  fake->EndMatch();
  // A second passes in the engine while the server clock stands still; play must stay closed,
  // since the start of extra time is a server time.
  StepSeconds(1.0);
  EXPECT_EQ(services->outcomes.size(), 1u);
  EXPECT_FALSE(fake->matchOn);
  services->serverMs = 1'004'000;
  // A short wait, enough for the routine that watches the clock to reopen play.
  StepSeconds(0.2);
  EXPECT_TRUE(fake->matchOn);
  EXPECT_FALSE(fake->lastShot);

  // The next expiry, with a winner, ends it.
  services->scores = Rerora::BotMatchServices::Scores{2, 3, 2, 3};
  fake->EndMatch();
  ASSERT_EQ(services->outcomes.size(), 2u);
  EXPECT_EQ(services->outcomes[1].type(), protocol::shot_outcome::GameOver);
  EXPECT_EQ(services->outcomes[1].winner_id(), "bot-1");
  ASSERT_EQ(services->ended.size(), 1u);
  EXPECT_EQ(services->ended[0].playerWin, 0);
  EXPECT_EQ(services->ended[0].opponentPoints, 3);
  EXPECT_EQ(services->pendingRemoved, 1);
  EXPECT_GE(services->timeOuts, 3);
}

TEST_F(FakeServerTest, QuitReportsAQuitLossAndOtherKindsAreAnsweredOrIgnored) {
  services->scores = Rerora::BotMatchServices::Scores{4, 1, 4, 1};
  // The player leads 4-1 and still gets the loss, with the score reported as it stood.
  fake->ReceiveMessages(Kind(req::QuitGame), false);
  ASSERT_EQ(services->ended.size(), 1u);
  EXPECT_EQ(services->ended[0].playerWin, 0);
  EXPECT_TRUE(services->ended[0].quitRequested);
  EXPECT_EQ(services->ended[0].playerPoints, 4);
  EXPECT_EQ(services->ended[0].lastTierId, -1);
  EXPECT_EQ(services->pendingRemoved, 1);

  fake->ReceiveMessages(Kind(req::Ping), false);
  EXPECT_EQ(services->pangs, 1);
  req dive = Kind(req::GoalkeeperOutcome);
  dive.mutable_goalkeeper_outcome_data()->set_animation_id(7);
  fake->ReceiveMessages(dive, true);
  ASSERT_EQ(services->dives.size(), 1u);
  EXPECT_EQ(services->dives[0].animation_id(), 7);
  // A chat message gets no answer here; the count below shows that it did not end the match again.
  fake->ReceiveMessages(Kind(req::ChatMessage), false);
  EXPECT_EQ(services->ended.size(), 1u);

  fake->EndBotMatch();
  EXPECT_EQ(services->leaves, 1);
  EXPECT_EQ(services->blockedStops, 1);
}

TEST_F(FakeServerTest, TricksOfTiersOutsideTheTableAreTheCommonCount) {
  FakeServer::TricksProperties tricks;
  // Distinct counts show which entry was read: ids 1 and 8 hit the two ends of the table, and ids
  // beyond them get the common count of 3.
  tricks.tricks_per_tier = {1, 2, 3, 4, 5, 6, 7, 8};
  for (auto [tier, expected] : {std::pair{1, 1}, {8, 8}, {0, 3}, {-1, 3}, {9, 3}}) EXPECT_EQ(tricks.TricksForTier(tier), expected);
}

}  // namespace
