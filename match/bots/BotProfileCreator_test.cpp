#include "match/bots/BotProfileCreator.h"

#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "match/control/BotMatchTestServices.h"
#include "testing/EngineFixture.h"

namespace {

using match_test::RecordingBotServices;
using rerora::BotProfileCreator;
using Status = BotProfileCreator::EndGameStatus;

// The code under test reads the services through a global pointer, so a test must change the
// fields of `services` before the call that should see them.
class BotProfileTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<RecordingBotServices>();
    Rerora::BotMatchServices::Set(services);
  }
  void TearDown() override {
    // The global would otherwise keep this test's services alive and pass them on to the next
    // user, so it is cleared before the engine is torn down.
    Rerora::BotMatchServices::Set(nullptr);
    EngineFixture::TearDown();
  }
  // The country checks further down expect the IT set here. Only the level differs between tests;
  // a test that needs a score or a ball sets them on the copy it gets.
  static rerora::BotRequiredInformations Bot(int32_t level) {
    rerora::BotRequiredInformations info;
    info.botName = "Guest_4711";
    info.botId = "bot-1";
    info.botLevel = level;
    info.botCountryCode = "IT";
    return info;
  }
  std::shared_ptr<RecordingBotServices> services;
};

TEST_F(BotProfileTest, BotLevelsLieNearThePlayersLevel) {
  struct Case {
    int32_t playerLevel, minimum, low, high;
  } cases[] = {
      {1, 0, 1, 1}, {0, 0, 1, 1}, {3, 0, 2, 3}, {7, 0, 4, 9}, {20, 0, 15, 24}, {150, 0, 145, 149},
      // A lock above the whole range gives the lock.
      {7, 20, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "player " << c.playerLevel << " lock " << c.minimum);
    services->player.level = c.playerLevel;
    std::set<int32_t> seen;
    // Both ends of the range must turn up, not just stay unbroken. The widest case, 15 to 24, has
    // ten values; with even draws, 400 rounds miss one given end with a chance of about 0.9^400,
    // which is practically nil.
    for (int32_t i = 0; i < 400; ++i) seen.insert(BotProfileCreator::GetRandomBotLevel(c.minimum));
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
  }
}

TEST_F(BotProfileTest, DayThresholdsByLevel) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 2},   {5, 10},  {10, 20},  {15, 70},     {25, 220},
                                               {30, 320}, {31, 380}, {60, 612}, {97, 999999}};
  for (auto [level, days] : cases) EXPECT_EQ(BotProfileCreator::GetDayThresholdByLevel(level), days) << level;
  EXPECT_EQ(BotProfileCreator::DeterminProbability(300, 5, 1), 80);
  // A third argument of 0 makes the curve a plain step: 2 against a threshold of 2 gives 1, and
  // 1.9 gives 0. A width of 1 smooths it, so a value right on the threshold gives one half.
  EXPECT_FLOAT_EQ(BotProfileCreator::GenerateFermiDistributionValue(2, 2, 0), 1);
  EXPECT_FLOAT_EQ(BotProfileCreator::GenerateFermiDistributionValue(1.9f, 2, 0), 0);
  EXPECT_FLOAT_EQ(BotProfileCreator::GenerateFermiDistributionValue(2, 2, 1), 0.5f);
}

TEST_F(BotProfileTest, BallAndStatLevelsComeFromTheFirstMatchingRowOrAreOne) {
  // After the two level bounds come the range for stats and then one each for rarities 0, 1 and 2.
  // The expected level is the lower number: at level 5, rarity 1 reads "4-5" and gives 4, while
  // the stat level reads "1-2" and gives 1.
  Rerora::BotMatchServices::LevelRange young{0, 10, "1-2", "2-3", "4-5", "6-7"};
  Rerora::BotMatchServices::LevelRange old{10, 999, "8-9", "9-10", "9-10", "9-10"};
  services->ranges = {young, old};
  for (auto [rarity, level] : {std::pair{0, 2}, {1, 4}, {2, 6}}) {
    services->rarity = rarity;
    EXPECT_EQ(BotProfileCreator::GenerateBallLevel(5, 7, "hard"), level) << rarity;
    EXPECT_EQ(BotProfileCreator::cachedBallLevel, level);
  }
  EXPECT_EQ(BotProfileCreator::GenerateStatLevel(5, "hard"), 1);
  EXPECT_EQ(BotProfileCreator::GenerateStatLevel(50, "hard"), 8);
  // A ball the catalogue lacks, another rarity, no row for the level, a broken range: level 1.
  services->rarity = std::nullopt;
  EXPECT_EQ(BotProfileCreator::GenerateBallLevel(5, 7, "hard"), 1);
  services->rarity = 4;
  EXPECT_EQ(BotProfileCreator::GenerateBallLevel(5, 7, "hard"), 1);
  services->rarity = 0;
  // Level 5 finds no row here, while level 25 finds one whose texts cannot be used: "x-y" has no
  // numbers and "3" is no pair. Both ways end at level 1, and the warning must quote the bad text.
  services->ranges = {Rerora::BotMatchServices::LevelRange{20, 30, "3", "x-y", "", ""}};
  EXPECT_EQ(BotProfileCreator::GenerateBallLevel(5, 7, "hard"), 1);
  EXPECT_EQ(BotProfileCreator::GenerateBallLevel(25, 7, "hard"), 1);
  EXPECT_EQ(BotProfileCreator::GenerateStatLevel(25, "hard"), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "x-y"));
}

TEST_F(BotProfileTest, NewProfilesLookLikeAPlayerOfTheBotsLevel) {
  const Rerora::TierData tier;
  services->achievements = 100;
  services->player.level = 1;  // no games played
  for (int32_t round = 0; round < 50; ++round) {
    // A low bot that won: one game, one win.
    for (int32_t level : {1, 2}) {
      // The status is the player's result, so `Looser` means that the bot won. That is why its
      // single game counts as a win.
      const protocol::user_data won = BotProfileCreator::GenerateFakeUserData(Bot(level), 1, Status::Looser, tier);
      EXPECT_EQ(won.games_played(), 1);
      EXPECT_EQ(won.games_won(), 1);
      EXPECT_EQ(won.achievements_data_size(), level - 1);
    }
    // Above level 2 at least as many wins as its level, and never more wins than games.
    for (Status status : {Status::Winner, Status::Looser}) {
      const protocol::user_data bot = BotProfileCreator::GenerateFakeUserData(Bot(8), 2, status, tier);
      EXPECT_GE(bot.games_won(), 8);
      EXPECT_GE(bot.games_played(), bot.games_won());
      EXPECT_EQ(bot.club_id(), "unavailable");
    }
  }
}

// A bot of level 12 counts cups and badges back 40 days; each that qualifies
// is drawn in most profiles, one that does not in none.
TEST_F(BotProfileTest, CupsAndBadgesComeOnlyFromEventsAndSeasonsInTheBotsWindow) {
  // A fixed clock lets the rows below sit one second to either side of a limit. Event and season
  // times are in seconds, the server time in milliseconds, hence the factor of 1000.
  constexpr int64_t kDay = 86400;
  constexpr int64_t kNow = 1'800'000'000;
  services->serverMs = static_cast<double>(kNow) * 1000;
  // The 40 and 46 days in the rows rest on this threshold, so the test stops here if it changes.
  ASSERT_EQ(BotProfileCreator::GetDayThresholdByLevel(12), 40);
  using CupEvent = Rerora::BotMatchServices::CupEvent;
  // An event holds visibility, lowest bot level, start and cup id. Level 12 still qualifies for a
  // bot of level 12. A start exactly 40 days back is out, one second later is in.
  struct Cup {
    CupEvent event;
    bool shown;
  } cups[] = {
      {{true, 12, kNow - 3 * kDay, 5001}, true},
      {{true, 0, kNow - 40 * kDay + 1, 5002}, true},
      // Not visible yet, above the bot's level, without a start, started 40 days ago or more,
      // shown but starting tomorrow.
      {{false, 1, kNow - kDay, 5003}, false},
      {{true, 1, kNow + kDay, 5007}, false},
      {{true, 13, kNow - kDay, 5004}, false},
      {{true, 1, std::nullopt, 5005}, false},
      {{true, 1, kNow - 40 * kDay, 5006}, false},
  };
  using Badge = Rerora::BotMatchServices::Badge;
  // A season counts from six days after its reference date, for the window's days.
  struct Season {
    // With a window of 40 days a season counts from 6 to 46 days after its reference date, and
    // both ends belong to it, unlike the far end for cups.
    Badge badge;
    bool shown;
  } seasons[] = {
      {{10001, 5, kNow - 6 * kDay}, true},
      {{10002, 12, kNow - 46 * kDay}, true},
      {{10003, 5, kNow - 6 * kDay + 1}, false},
      {{10004, 5, kNow - 46 * kDay - 1}, false},
      {{10005, 13, kNow - 10 * kDay}, false},
  };
  for (const Cup& c : cups) services->cupEvents.push_back(c.event);
  for (const Season& s : seasons) services->badges.push_back(s.badge);
  std::map<int32_t, int32_t> cupsSeen, badgesSeen;
  constexpr int32_t kRounds = 200;
  for (int32_t round = 0; round < kRounds; ++round) {
    const protocol::user_data bot = BotProfileCreator::GenerateFakeUserData(Bot(12), 1, Status::Winner, Rerora::TierData{});
    for (const protocol::product_info& cup : bot.cups()) {
      ++cupsSeen[cup.id()];
      EXPECT_GE(cup.quantity(), 1);
      EXPECT_LE(cup.quantity(), 3);
    }
    for (const protocol::product_info& badge : bot.season_pass_badges()) {
      ++badgesSeen[badge.id()];
      EXPECT_EQ(badge.quantity(), 1);
    }
  }
  for (const Cup& c : cups) {
    SCOPED_TRACE(c.event.cupItemId);
    // 86 draws in 100 give the cup: far above half of the rounds, never all of them.
    if (c.shown) {
      // At 86 in 100 about 172 of the 200 rounds show the cup, so 100 is a wide margin. All 200
      // would come up with a chance of about 0.86^200, so that points to a cup that is no longer
      // drawn at random.
      EXPECT_GT(cupsSeen[c.event.cupItemId], kRounds / 2);
      EXPECT_LT(cupsSeen[c.event.cupItemId], kRounds);
    } else {
      // Indexing the map with an id that was never counted inserts 0, so a cup that never appeared
      // compares cleanly.
      EXPECT_EQ(cupsSeen[c.event.cupItemId], 0);
    }
  }
  for (const Season& s : seasons) {
    SCOPED_TRACE(s.badge.id);
    if (s.shown) {
      EXPECT_GT(badgesSeen[s.badge.id], kRounds / 2);
    } else {
      EXPECT_EQ(badgesSeen[s.badge.id], 0);
    }
  }
}

TEST_F(BotProfileTest, WinningsNeverGoNegativeAndNoFlagsKeepsThePlayersCountry) {
  Rerora::TierData tier;
  tier.prize = 250;
  // A player far above the bot with large winnings: the player-based estimate turns negative.
  services->player.level = 140;
  services->player.totalWinnings = 9'000'000'000ULL;
  services->player.gamesPlayed = 5000;
  services->player.gamesWon = 2500;
  for (int32_t round = 0; round < 50; ++round) {
    const protocol::user_data bot = BotProfileCreator::GenerateFakeUserData(Bot(20), 1, Status::Winner, tier);
    // The field is unsigned, so a negative estimate stored as it is would show up as a huge sum.
    // It has to be cut to zero first.
    EXPECT_EQ(bot.total_winnings(), 0u);
    EXPECT_EQ(bot.country_code(), "IT");
  }
  // With flags, about three bots in ten come from elsewhere; the last flag is never taken.
  services->flags = {"FR", "ES", "XX"};
  std::set<std::string> countries;
  for (int32_t round = 0; round < 300; ++round)
    countries.insert(BotProfileCreator::GenerateFakeUserData(Bot(20), 1, Status::Winner, tier).country_code());
  // Equality checks both sides: FR and ES must each appear, and XX, the last flag, must not.
  EXPECT_EQ(countries, (std::set<std::string>{"ES", "FR", "IT"}));
}

TEST_F(BotProfileTest, ABorrowedProfileIsAmendedOnlyWhereItMustBe) {
  Rerora::TierData tier;
  tier.prize = 500;
  tier.gameplayType = GameManager::GameplayTypes::TargetRace;
  protocol::user_data borrowed;
  borrowed.set_games_played(40);
  borrowed.set_games_won(12);
  borrowed.set_total_winnings(100);
  borrowed.set_win_streak(0);
  borrowed.set_best_win_streak(0);
  borrowed.set_best_shots("n/a");
  rerora::BotRequiredInformations info = Bot(9);
  info.botLastMatchScore = 17;
  info.ballId = 5003;
  // The bot has just won, so winnings below the prize rise from 100 to 500 and both streaks from 0
  // to 1. The best shot "n/a" is no number and gives way to the last score, 17. The game counts
  // are plausible already and stay at 40 and 12.
  const protocol::user_data amended = BotProfileCreator::ModifyFakeUserData(borrowed, info, 1, Status::Looser, tier);
  EXPECT_EQ(amended.games_played(), 40);
  EXPECT_EQ(amended.games_won(), 12);
  EXPECT_EQ(amended.total_winnings(), 500u);
  EXPECT_EQ(amended.win_streak(), 1);
  EXPECT_EQ(amended.best_win_streak(), 1);
  EXPECT_EQ(amended.best_shots(), "17");
  EXPECT_EQ(amended.equipped_ball(), "5003");
}

TEST_F(BotProfileTest, DifficultyTextsMapToSkillLevels) {
  EXPECT_EQ(rerora::BotData("b", 3, "ultra_hard").AiSkillLevel, Rerora::Rerora::AISkillLevel::ultra_hard);
  EXPECT_EQ(rerora::BotData("b", 3, "godlike").AiSkillLevel, Rerora::Rerora::AISkillLevel::medium);
  EXPECT_EQ(rerora::BotData("Bo", 3, "easy").ToString(), "Name: Bo, Level: 3, Difficulty: easy");
  // A number that names no level falls back to medium, just as the unknown text "godlike" does.
  EXPECT_STREQ(Rerora::Rerora::AISkillLevelName(static_cast<Rerora::Rerora::AISkillLevel>(9)), "medium");
}

}  // namespace
