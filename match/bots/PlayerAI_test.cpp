#include "match/bots/PlayerAI.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "match/control/BotMatchTestServices.h"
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

}  // namespace
