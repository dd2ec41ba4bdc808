#include "match/bots/PlayerAI.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "config/records/TierData.h"
#include "match/control/BotMatchTestServices.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/PlayerShots.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Bot = Rerora::Player::PlayerAI;
using Level = Rerora::Rerora::AISkillLevel;
using Rerora::GameType;

class PlayerAITest : public match_test::GameplayTest<match_test::ManualClock> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    bots = std::make_shared<match_test::RecordingBotServices>();
    Rerora::BotMatchServices::Set(bots);
    LoadMatchScene();
    bot = data().otherPlayerAI.get();
    ASSERT_NE(bot, nullptr);
  }
  void TearDown() override {
    Rerora::BotMatchServices::Set(nullptr);
    GameplayTest::TearDown();
  }
  void Init(GameType type, Level level) {
    data().gameType = type;
    bot->skillLevel = level;
    bot->InitPlayerAI(type);
  }
  std::shared_ptr<match_test::RecordingBotServices> bots;
  Bot* bot = nullptr;
};

TEST_F(PlayerAITest, AMissingPenaltyNeverAimsBetweenThePostsBelowTheBar) {
  for (Level level : {Level::very_easy, Level::medium, Level::ultra_hard}) {
    SCOPED_TRACE(static_cast<int>(level));
    engine::Random::InitState(99 + static_cast<int>(level));
    Init(GameType::PenaltyKicks, level);
    int32_t misses = 0;
    for (int32_t i = 0; i < 2000; ++i) {
      bot->PrepareTarget(data());
      if (bot->willGoal) continue;
      ++misses;
      const engine::Vector3 aim = data().goalCenter->InverseTransformPoint(bot->lastShotData.targetPos);
      const bool wide = std::fabs(aim.x) >= 0.53f * Rerora::Rerora::kGoalWidth - 1e-3f;
      const bool high = aim.y >= 2.31f - 1e-4f;
      EXPECT_TRUE(wide || high) << aim.x << ", " << aim.y;
    }
    EXPECT_GT(misses, 100);
  }
}

TEST_F(PlayerAITest, AVeryEasyFreeKickBotKicksInItsDelayRange) {
  bots->player.level = 30;
  engine::Random::InitState(5);
  int32_t late = 0;
  for (int32_t i = 0; i < 500; ++i) {
    Init(GameType::PenaltyKicks, Level::very_easy);
    // A chance of 0 still gives a trait when the draw is 0.
    if (bot->trait != Bot::AITraits::None) continue;
    bot->OnBeginThink(data());
    const float t = bot->nextShotTimer - (bot->showFakeConnectionPopup ? 3.6f : 0.0f);
    if (bot->showFakeConnectionPopup) continue;
    EXPECT_GE(bot->nextShotTimer, 0.75f);
    EXPECT_LE(t, 1.4f + 1.2f);
    if (bot->nextShotTimer > 1.4f) ++late;
  }
  EXPECT_GT(late, 40);
  EXPECT_LT(late, 160);
  // With a moving wall the longest wait grows by 0.25 + 1.5 s.
  data().useWall = data().useMovingWall = true;
  Init(GameType::PenaltyKicks, Level::very_easy);
  EXPECT_FLOAT_EQ(bot->nextShotDelayMax, 1.4f + 0.25f + 1.5f);
}

// The match's own start decides whether the wall moves: from the tier's wall
// speed, and afresh for every match (the match record outlives a mini-game).
TEST_F(PlayerAITest, TheWaitGrowsForAMovingTierWallOnlyInTheMatchThatHasOne) {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  ASSERT_NE(gm, nullptr);
  struct Case {
    float wallSpeed;
    bool leftOverFromMiniGame;
    float longestWait;
  };
  for (const Case& c : {Case{1.5f, false, 1.4f + 0.25f + 1.5f}, Case{0, true, 1.4f + 0.25f}}) {
    SCOPED_TRACE(c.wallSpeed);
    Rerora::TierData tier;
    tier.wallsRate = Rerora::Rate::Always;
    tier.movingWallSpeed = c.wallSpeed;
    data().useMovingWall = c.leftOverFromMiniGame;
    bot->skillLevel = Level::very_easy;
    engine::Random::InitState(11);
    gm->StartGame(GameType::PenaltyKicks, Rerora::AgainstBot, tier);
    ASSERT_EQ(bot->trait, Bot::AITraits::None);
    EXPECT_FLOAT_EQ(bot->nextShotDelayMax, c.longestWait);
    gm->QuitGame(false);
  }
}

TEST_F(PlayerAITest, OnlyPlayersAboveLevelTwelveSeeTheMadeUpConnectionTrouble) {
  for (auto [level, seen] : {std::pair{12, false}, {13, true}}) {
    SCOPED_TRACE(level);
    bots->player.level = level;
    engine::Random::InitState(1);
    bool shown = false;
    for (int32_t i = 0; i < 400; ++i) {
      Init(GameType::PenaltyKicks, Level::medium);
      bot->OnBeginThink(data());
      shown = shown || bot->showFakeConnectionPopup;
    }
    EXPECT_EQ(shown, seen);
  }
}

TEST_F(PlayerAITest, TheMadeUpConnectionNoticeGoesWithTheMatchThePlayerLeaves) {
  bots->player.level = 30;
  engine::Random::InitState(3);
  for (int32_t i = 0; i < 1000 && !bot->showFakeConnectionPopup; ++i) {
    Init(GameType::PenaltyKicks, Level::medium);
    bot->OnBeginThink(data());
  }
  ASSERT_TRUE(bot->showFakeConnectionPopup);
  bot->OnThink(data());
  ASSERT_EQ(bots->miniPanelTexts, std::vector<std::string>{"feedback_stabilizing_connection"});

  gm->QuitGame(true);
  EXPECT_TRUE(bots->miniPanelTexts.empty()) << "the notice stayed up after the match";
  EXPECT_FALSE(bot->showFakeConnectionPopup);
  bot->OnThink(data());
  EXPECT_TRUE(bots->miniPanelTexts.empty());
}

TEST_F(PlayerAITest, TheRaceRubberBandFollowsTheScore) {
  struct Case {
    int32_t player, bot;
    int32_t hitShotsChange;
  } cases[] = {{7, 0, +4}, {6, 0, 0}, {0, 6, -1}, {0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.player << "-" << c.bot);
    Init(GameType::Targets, Level::medium);
    bots->scores = Rerora::BotMatchServices::Scores{c.player, c.bot, c.player, c.bot};
    bot->OnBeginThink(data());
    EXPECT_EQ(bot->maxConsecutiveHitShots - bot->baseMaxConsecutiveHitShots, c.hitShotsChange);
  }
}

// A long lead makes the bot better at every think by the same step: the kick's
// power is scaled from its scene value each time, not from the last think's.
TEST_F(PlayerAITest, TheRubberBandScalesTheKickFromItsSceneValueAtEveryThink) {
  Init(GameType::Targets, Level::medium);
  const float scene = bot->shotPower;
  bots->scores = Rerora::BotMatchServices::Scores{7, 0, 7, 0};
  for (int32_t think = 0; think < 10; ++think) bot->OnBeginThink(data());
  EXPECT_FLOAT_EQ(bot->shotPower, scene * 1.145f);
  bots->scores = Rerora::BotMatchServices::Scores{0, 6, 0, 6};
  bot->OnBeginThink(data());
  EXPECT_FLOAT_EQ(bot->shotPower, scene * 0.84f);
  // The next match starts from the scene value too.
  bots->scores = Rerora::BotMatchServices::Scores{0, 0, 0, 0};
  Init(GameType::Targets, Level::medium);
  bot->OnBeginThink(data());
  EXPECT_FLOAT_EQ(bot->shotPower, scene);
}

TEST_F(PlayerAITest, WithoutTargetsTheRaceBotWaitsAQuarterSecondAndTriesAgain) {
  Init(GameType::Targets, Level::hard);
  bot->OnBeginThink(data());
  bot->chooseTargetDelay = bot->nextShotTimer = 0.1f;
  services->dt = 0.05f;
  EXPECT_FALSE(bot->OnThink(data()));
  EXPECT_FLOAT_EQ(bot->nextShotTimer, 0.25f);
  EXPECT_FLOAT_EQ(bot->chooseTargetDelay, 0.25f);
  EXPECT_FALSE(bot->OnThink(data()));
}

// The computer's kick in the shipped duel: each level shoots with its own
// ball, so the same kick flies faster, bends more and reads more km/h on a
// stronger bot's ball than on a weaker one's.
class BotShotTableTest : public PlayerAITest {
 protected:
  struct Kick {
    Rerora::Player::PlayerAI::AITraits trait;
    int32_t power, curve, accuracy;
    float straightFlight;  // a hard straight kick
    int32_t straightKmh;
    float bend;  // the sideways pull of a full curling kick
  };
  // The bot of `level`, drawn until it carries no trait (a trait may change its ball).
  Kick KickOf(Level level) {
    auto& d = data();
    Rerora::Player::PlayerShots* striker = d.otherPlayerShots.get();
    for (uint32_t seed = 1;; ++seed) {
      engine::Random::InitState(seed + 100 * static_cast<uint32_t>(level));
      Init(GameType::PenaltyKicks, level);
      if (bot->trait == Bot::AITraits::None) break;
    }
    const engine::Vector3 aim = d.goalCenter->TransformPoint({1.2f, 1.1f, 0});
    Kick k{bot->trait, bot->powerBallStat, bot->curveBallStat, bot->accuracyBallStat, 0, 0, 0};
    striker->ComputeAIShotData(d, aim, 0.9f, 0, false, 0);
    k.straightFlight = striker->lastShot.flyingTime;
    k.straightKmh = striker->lastShot.speed;
    striker->ComputeAIShotData(d, aim, 0.5f, 1, false, 0);
    k.bend = striker->lastShot.lateralForce.magnitude();
    return k;
  }
};

TEST_F(BotShotTableTest, AStrongerBotsKickFliesFasterBendsMoreAndReadsMoreKmH) {
  auto& d = data();
  d.gameType = GameType::PenaltyKicks;
  d.aiEnabled = true;
  Rerora::Player::PlayerShots* striker = d.otherPlayerShots.get();
  ASSERT_NE(striker, nullptr);
  striker->OnStartGame(d);
  striker->PrepareNewShot(d);
  striker->PlaceStriker(false, d, true);
  d.otherBallPhysics->transform()->SetPosition(striker->startPosition +
                                               engine::Vector3{0, Rerora::Rerora::kBallRadius, 0});
  // The striker's own ball stays the weakest: only the bot's ball differs.
  ASSERT_EQ(striker->ballPower, 1);
  ASSERT_EQ(striker->ballCurve, 1);

  // Levels in the order their balls grow: power 1, 2, 7 or 8, 9 or 10; curve 1,
  // 3 to 5, 7 or 8, 8 to 10 (the curve of the strongest may equal the one below).
  struct Step {
    Level weaker, stronger;
    bool curveMayTie;
  } steps[] = {{Level::easy, Level::hard, false},
               {Level::hard, Level::very_hard, false},
               {Level::very_hard, Level::ultra_hard, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << Rerora::Rerora::AISkillLevelName(s.weaker) << " < "
                                      << Rerora::Rerora::AISkillLevelName(s.stronger));
    const Kick weak = KickOf(s.weaker), strong = KickOf(s.stronger);
    ASSERT_LT(weak.power, strong.power);
    EXPECT_LT(strong.straightFlight, weak.straightFlight);
    EXPECT_GT(strong.straightKmh, weak.straightKmh);
    if (s.curveMayTie) {
      EXPECT_GE(strong.bend, weak.bend);
    } else {
      EXPECT_GT(strong.bend, weak.bend);
    }
  }
  // The weakest ball never shows more than 150 km/h; the strongest does.
  EXPECT_LE(KickOf(Level::very_easy).straightKmh, 150);
  EXPECT_GT(KickOf(Level::ultra_hard).straightKmh, 150);
}

}  // namespace
