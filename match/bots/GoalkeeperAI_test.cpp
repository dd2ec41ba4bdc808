/*
 * Checks the bot keeper's save decisions, its effort score and its replay allowance. The fixture
 * puts a recording double behind BotMatchServices and creates a fresh keeper for each test. A test
 * then picks a skill level and feeds hand-built or random shots to Decide, or calls
 * ComputeFakeReplay. The tests that draw random shots seed the generator first, so a failure
 * repeats with the same numbers.
 */
#include "match/bots/GoalkeeperAI.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "match/control/BotMatchTestServices.h"
#include "testing/EngineFixture.h"

namespace {

using Keeper = Rerora::Goalkeeper::GoalkeeperAI;
using Level = Rerora::Rerora::AISkillLevel;
using engine::Random;

class GoalkeeperAITest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<match_test::RecordingBotServices>();
    Rerora::BotMatchServices::Set(services);
    keeper = CreateWith<Keeper>("BotKeeper");
  }
  void TearDown() override {
    // The services are set through a static call, so the double is taken out again before the
    // engine goes down; otherwise it would outlive its test.
    Rerora::BotMatchServices::Set(nullptr);
    EngineFixture::TearDown();
  }
  void Init(Level level) {
    keeper->skillLevel = level;
    keeper->InitGoalkeeperAI();
  }
  // A shot drawn anywhere in and around the goal.
  static Keeper::ShotFacts RandomShot() {
    Keeper::ShotFacts s;
    s.x = Random::Range(-4.2f, 4.2f);
    s.y = Random::Range(0.0f, 2.6f);
    s.strength = Random::Range(0.0f, 1.0f);
    s.ballPower = Random::Range(1, 11);
    s.ballCurve = Random::Range(1, 11);
    s.trickIndex = Random::Range(0, 4);
    s.lateralInput = Random::Range(-100.0f, 100.0f);
    s.lateralForce = Random::Range(-6.0f, 6.0f);
    s.perfect = engine::Vector3{s.x, s.y, 0};
    s.local = engine::Vector3{s.x, s.y, 0};
    s.ballETA = 1.2f;
    return s;
  }
  std::shared_ptr<match_test::RecordingBotServices> services;
  Keeper* keeper = nullptr;
};

TEST_F(GoalkeeperAITest, AnEasyKeeperNeverSavesAboveItsEffortLimit) {
  for (auto [level, limit] : {std::pair{Level::very_easy, 4.0f}, {Level::easy, 5.5f}}) {
    SCOPED_TRACE(static_cast<int>(level));
    Init(level);
    Random::InitState(2024);
    int32_t hardShots = 0;
    for (int32_t i = 0; i < 3000; ++i) {
      const Keeper::ShotFacts shot = RandomShot();
      const Keeper::Decision d = keeper->Decide(shot, 0, nullptr, nullptr);
      if (d.effort > limit) {
        ++hardShots;
        EXPECT_FALSE(d.shouldCatch) << d.effort;
      }
    }
    // Keeps the test from passing on nothing: if RandomShot or the effort score changed so that
    // hard shots became rare, the check inside the loop would hardly run.
    EXPECT_GT(hardShots, 300);
  }
}

TEST_F(GoalkeeperAITest, ARunOfSavesOrABallOutOfReachIsNeverSaved) {
  Init(Level::very_easy);
  Random::InitState(7);
  for (int32_t i = 0; i < 500; ++i) {
    Keeper::ShotFacts shot = RandomShot();
    // A run already at the allowed maximum must refuse the save whatever the shot, so even soft
    // random shots belong here.
    shot.continuousSaved = keeper->maxConsecutiveSaves;
    EXPECT_FALSE(keeper->Decide(shot, 0, nullptr, nullptr).shouldCatch);
  }
  Init(Level::ultra_hard);
  // One point is too wide, one too high and one too wide on the other side. The level is
  // ultra_hard, so a weak keeper cannot be the reason for the refusal.
  for (auto [x, y] : {std::pair{4.0f, 1.0f}, {0.5f, 2.35f}, {-4.5f, 0.3f}}) {
    Keeper::ShotFacts shot = RandomShot();
    shot.x = x;
    shot.y = y;
    shot.perfect = engine::Vector3{x, y, 0};
    const Keeper::Decision d = keeper->Decide(shot, 0, nullptr, nullptr);
    EXPECT_FALSE(d.shouldCatch);
    EXPECT_FALSE(d.recorded);
    EXPECT_LE(std::fabs(d.target.x), 3.8f);
    EXPECT_LE(d.target.y, 2.8f);
  }
}

TEST_F(GoalkeeperAITest, AHardKeeperSavesEasyShotsUntilALuckySaveIsRefused) {
  Init(Level::hard);
  Random::InitState(11);
  Keeper::ShotFacts easy;
  easy.x = 0.4f;
  easy.y = 1.0f;
  easy.strength = 0.5f;
  easy.perfect = engine::Vector3{0.4f, 1.0f, 0};
  // The loop only means something for a shot below this effort, so the test stops here if the
  // formula moves it.
  ASSERT_LT(Keeper::Effort(easy), 2.8f);
  for (int32_t i = 0; i < 50; ++i) EXPECT_TRUE(keeper->Decide(easy, 0, nullptr, nullptr).shouldCatch);
  // After enough easy goals any level saves an easy shot.
  Init(Level::medium);
  easy.unEffortGoals = keeper->maxUnEffortGoals;
  ASSERT_LT(Keeper::Effort(easy), keeper->minEffortRequired);
  for (int32_t i = 0; i < 50; ++i) EXPECT_TRUE(keeper->Decide(easy, 0, nullptr, nullptr).shouldCatch);
}

TEST_F(GoalkeeperAITest, ReplaysAreOfferedOnlyToPlayersAboveLevelTwoAndAtMostAsOftenAsAllowed) {
  class AlwaysReplay : public match_test::RecordingBotServices {
   public:
    float BotReplayChance(bool) override { return 1; }
  };
  auto replaying = std::make_shared<AlwaysReplay>();
  Rerora::BotMatchServices::Set(replaying);
  Init(Level::medium);
  replaying->player.level = 2;
  keeper->ComputeFakeReplay(true);
  EXPECT_EQ(keeper->replaysToShow, 0);
  replaying->player.level = 3;
  // The chance is 1, so only the match allowance can stop the offers, and both values of the flag
  // are tried.
  for (int32_t i = 0; i < 5; ++i) keeper->ComputeFakeReplay(i % 2 == 0);
  EXPECT_EQ(keeper->matchReplaysShown, keeper->matchMaxReplays);
  EXPECT_GE(keeper->replaysToShow, 1);
  EXPECT_LE(keeper->replaysToShow, 3);
}

TEST_F(GoalkeeperAITest, EffortAddsItsParts) {
  Keeper::ShotFacts s;
  s.x = 3.1f;        // wide: (3.1 - 2.1) * 3.6
  s.y = 2.0f;        // high: (2.0 - 1.2) * 5.1
  s.strength = 0.9f;  // (power - 1) * 0.5 + 2.25 s
  s.ballPower = 3;
  s.ballCurve = 2;   // (curve - 1) * 0.43 + 0.03 |lateral|
  s.lateralInput = -10;
  s.trickIndex = 1;  // 2.5
  // The parts add up to 13.935. The negative lateralInput shows that its size counts and not its
  // sign: 0.03 * 10 gives 0.3.
  EXPECT_NEAR(Keeper::Effort(s), 3.6f + 4.08f + (1 + 2.025f) + (0.43f + 0.3f) + 2.5f, 1e-4);
}

}  // namespace
