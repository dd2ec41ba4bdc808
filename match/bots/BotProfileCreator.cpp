/*
 * Builds the profile of a computer opponent from its level and difficulty, the player's own
 * statistics and random draws. GenerateFakeUserData fills the message in an order that matters:
 * best shots read the goals, games and wins written before them, and the winnings read the wins.
 * GenerateBallLevel leaves its result in cachedBallLevel, which the profile methods copy, so it
 * has to run first for the equipped ball to carry that level. ModifyFakeUserData instead adjusts
 * an existing profile to agree with the match just played.
 */
#include "match/bots/BotProfileCreator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/records/TierData.h"
#include "engine/Debug.h"
#include "engine/math/Random.h"
#include "match/control/BotMatchServices.h"

namespace rerora {

namespace {

using Rerora::BotMatchServices;

int32_t R(int32_t a, int32_t b) { return engine::Random::Range(a, b); }
float U(float a, float b) { return engine::Random::Range(a, b); }
// Cuts toward zero, so -2.7 becomes -2; the value has to fit in 32 bits.
int32_t Truncate(double v) { return static_cast<int32_t>(v); }

bool ParseInt(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole text has to be a number: "12" passes, while "12a", " 12" and "+12" fail. After a
  // failure value may already be overwritten, as "12a" leaves 12 in it, so callers must go by the
  // result.
  return ec == std::errc() && end == last && !text.empty();
}

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

std::string BotData::ToString() const {
  return "Name: " + Name + ", Level: " + std::to_string(Level) +
         ", Difficulty: " + ::Rerora::Rerora::AISkillLevelName(AiSkillLevel);
}

int32_t BotProfileCreator::GetRandomBotLevel(int32_t minimumLevel) {
  const int32_t L = BotMatchServices::Get().Player().level;
  if (L < 2) return 1;
  // The spread widens with the player's level. Level 8 gives 5 to 11, and as the upper bound of an
  // integer draw is excluded, the bot gets 5 to 10.
  const int32_t spread = L < 6 ? 1 : (L < 11 ? 3 : 5);
  const int32_t low = std::max(minimumLevel, L - spread);
  const int32_t high = std::min(L + spread, 150);
  // A minimum at or above the upper end wins over the spread.
  if (low >= high) return low;
  return R(low, high);
}

bool BotProfileCreator::DrawFromRange(const std::optional<std::string>& range, int32_t& value) {
  if (!range) return false;
  // The search skips the first character so that a leading minus is read as a sign: "-5-3" splits
  // into -5 and 3.
  const size_t dash = range->find('-', 1);
  int32_t a = 0, b = 0;
  if (dash == std::string::npos || !ParseInt(range->substr(0, dash), a) || !ParseInt(range->substr(dash + 1), b)) {
    engine::Debug::LogWarning("BotProfileCreator: level range '" + *range + "' is not two integers; level 1");
    return false;
  }
  // The top of the range is not drawn: "3-6" gives 3, 4 or 5. Equal or reversed bounds give the
  // first number.
  value = a < b ? R(a, b) : a;
  return true;
}

int32_t BotProfileCreator::GenerateBallLevel(int32_t botLevel, int32_t ballId, const std::string& botSkillLevel) {
  BotMatchServices& services = BotMatchServices::Get();
  // Reset first, so a bot with no matching row, an unknown rarity or an unreadable range gets 1
  // and not the level of the bot before it.
  cachedBallLevel = 1;
  for (const BotMatchServices::LevelRange& row : services.LevelRanges(botSkillLevel)) {
    // Rows include their first level and exclude their last, so a row from 10 to 20 covers 10 to
    // 19. The first row that fits decides.
    if (!(row.fromLevel <= botLevel && botLevel < row.toLevel)) continue;
    const std::optional<int32_t> rarity = services.BallRarity(ballId);
    const std::optional<std::string>* range = nullptr;
    // An empty rarity equals none of these numbers, so range stays null and the level stays 1.
    if (rarity == 0) range = &row.commonBallRange;
    if (rarity == 1) range = &row.premiumBallRange;
    if (rarity == 2) range = &row.vipBallRange;
    int32_t level = 1;
    if (range != nullptr && DrawFromRange(*range, level)) cachedBallLevel = level;
    break;
  }
  return cachedBallLevel;
}

// Uses the same row rule as GenerateBallLevel but leaves cachedBallLevel alone.
int32_t BotProfileCreator::GenerateStatLevel(int32_t botLevel, const std::string& botSkillLevel) {
  for (const BotMatchServices::LevelRange& row : BotMatchServices::Get().LevelRanges(botSkillLevel)) {
    if (!(row.fromLevel <= botLevel && botLevel < row.toLevel)) continue;
    int32_t level = 1;
    return DrawFromRange(row.statLevelRange, level) ? level : 1;
  }
  return 1;
}

// Gives the number of days back within which AddCupsAndBadges accepts events. Up to level 10 it
// grows by 2 days a level, then by 10, then by 20: level 5 gives 10, level 15 gives 70 and level
// 25 gives 220. Above 30 it moves in fixed steps.
int32_t BotProfileCreator::GetDayThresholdByLevel(int32_t botLevel) {
  if (botLevel > 30) return botLevel < 59 ? 380 : (botLevel < 97 ? 612 : 999999);
  int32_t b = 0;
  if (botLevel > 20) {
    b = 20 * botLevel + 10 * std::clamp(botLevel, 10, 20) - 500;
  } else if (botLevel > 10) {
    b = 10 * std::clamp(botLevel, 10, 20) - 100;
  }
  return b + 2 * std::clamp(botLevel, 1, 10);
}

int32_t BotProfileCreator::DeterminProbability(int32_t botLevel, int32_t botDifficulty, int32_t taskDifficulty) {
  // Level 30, difficulty 2 and task 2 give 10 + 20 + 16 = 46 percent; task 3 gives 39.
  // taskDifficulty must not be zero.
  const double value = botLevel / 3.0 + 40.0 / taskDifficulty + 8.0 * botDifficulty;
  return std::clamp(Truncate(value), 0, 80);
}

float BotProfileCreator::GenerateFermiDistributionValue(float value, float thresholdValue, float spread) {
  // A zero spread would divide by zero, so the curve becomes a plain step at the threshold.
  // Otherwise the result is 0.5 at the threshold and about 0.73 one positive spread above it.
  if (spread == 0) return value >= thresholdValue ? 1.0f : 0.0f;
  return 1.0f / (std::exp((thresholdValue - value) / spread) + 1.0f);
}

void BotProfileCreator::AddCupsAndBadges(protocol::user_data& data, int32_t botLevel, int32_t difficulty) {
  BotMatchServices& services = BotMatchServices::Get();
  // Kept in 64 bits because the largest threshold, 999999 days, does not fit in 32 bits once it is
  // turned into seconds.
  const int64_t threshold = GetDayThresholdByLevel(botLevel);
  const int64_t now = services.ServerUnixSeconds();
  const int32_t ownChance = botLevel > 30 ? 70 : 85;
  for (const BotMatchServices::CupEvent& event : services.TimedEvents()) {
    if (!event.visibleForUsers || event.minEntryLevel > botLevel || !event.startUnixSeconds) continue;
    // An event shown ahead of its start has given no cup yet.
    if (now < *event.startUnixSeconds || !(now - *event.startUnixSeconds < threshold * kSecondsPerDay)) continue;
    if (!(R(0, 100) <= ownChance)) continue;
    int32_t quantity = 1;
    while (quantity < 3) {
      // Each further cup needs its own successful draw, and the first failure ends the count at 1
      // or 2.
      if (R(0, 100) <= DeterminProbability(botLevel, difficulty, quantity + 1)) {
        ++quantity;
      } else {
        break;
      }
    }
    protocol::product_info* cup = data.add_cups();
    cup->set_id(event.cupItemId);
    cup->set_quantity(quantity);
  }
  for (const BotMatchServices::Badge& badge : services.SeasonBadges()) {
    // A badge counts from six days after its reference time, and then for as many days as the
    // level's threshold allows.
    const int64_t from = badge.referenceUnixSeconds + 6 * kSecondsPerDay;
    if (now < from || now - from > threshold * kSecondsPerDay || botLevel < badge.minLevel) continue;
    if (!(R(0, 100) <= ownChance)) continue;
    protocol::product_info* item = data.add_season_pass_badges();
    item->set_id(badge.id);
    item->set_quantity(1);
  }
}

protocol::user_data BotProfileCreator::GenerateFakeUserData(const BotRequiredInformations& info, int32_t gameplayType,
                                                            EndGameStatus endGameStatus, const ::Rerora::TierData& tier) {
  BotMatchServices& services = BotMatchServices::Get();
  const BotMatchServices::PlayerProfile player = services.Player();
  const int32_t levelGap = info.botLevel - player.level;
  // The status is seen from the player's side, so anything but a player's win counts as a win for
  // the bot.
  const bool botWon = endGameStatus != EndGameStatus::Winner;
  const int32_t difficulty = static_cast<int32_t>(::Rerora::Rerora::ValidSkillLevel(info.botDifficulty));

  protocol::user_data data;
  const int32_t a = R(40, 55);
  // Difficulty 0 gives a win rate of 42 to 56 percent, and each step up adds 2.
  const int32_t winPercentage = a + 2 * (difficulty + 1);
  data.set_level(info.botLevel);
  data.set_display_name(info.botName);
  data.set_user_id(info.botId);
  if (R(1, 100) < 71) {
    data.set_country_code(info.botCountryCode);
  } else {
    const std::vector<std::string> flags = services.CountryFlags();
    // Without flags the bot keeps the player's country.
    if (flags.empty()) {
      data.set_country_code(info.botCountryCode);
    } else {
      const int32_t n = static_cast<int32_t>(flags.size());
      data.set_country_code(flags[static_cast<size_t>(n > 1 ? R(0, n - 1) : 0)]);
    }
  }
  AddCupsAndBadges(data, info.botLevel, difficulty + 1);
  data.set_equipped_ball(std::to_string(info.ballId));
  data.set_equipped_ball_level(cachedBallLevel);
  GenerateFakeUserGameStats(data, levelGap, winPercentage, botWon);
  GenerateFakeUserBestShotData(data, info, gameplayType, botWon);
  GenerateFakeUserCareerData(data, info.botLevel);
  GenerateFakeUserAchievmentsData(data, info.botLevel);
  GenerateFakeUserRankRecord(data, info.botLevel);
  GenerateFakeUserTotalWinnings(data, levelGap, botWon, tier);
  data.set_club_id("unavailable");
  return data;
}

void BotProfileCreator::GenerateFakeUserGameStats(protocol::user_data& data, int32_t levelGap, int32_t winPercentage,
                                                  bool botWon) {
  const BotMatchServices::PlayerProfile player = BotMatchServices::Get().Player();
  const int32_t botLevel = data.level();
  // The engine draws in (b, a] for bounds given high first: -9 or -8.
  const int32_t p = levelGap >= 1 ? R(8, 10) : R(-8, -10);
  const double G = player.gamesPlayed;
  // The bot's games follow the player's, shifted by the level gap and a few percent. With 200
  // games, a gap of 3 and a draw of 9, the bot gets 12 percent more, 224.
  int32_t played = Truncate(G + (p + levelGap) / 100.0 * G);
  const int32_t g = levelGap >= 1 ? R(8, 15) : R(-8, -15);
  const double S = player.goalsScored;
  data.set_goals_scored(Truncate(S + (levelGap + g) / 100.0 * S));
  played = std::max(played, 1);

  int32_t wins = Truncate(winPercentage * 0.01 * played);
  // The match just played has to show: a bot that won has at least one win, and one that lost has
  // at least one game it did not win. Above level 2 the wins are also at least the level, so 5
  // wins in 5 games become 5 in 6 after a loss.
  if (wins < 1 && botWon) wins = 1;
  if (wins < botLevel && botLevel > 2) wins = botLevel;
  // A profile never shows more wins than games.
  played = std::max(played, wins);
  if (!botWon && wins == played) ++played;

  int32_t winStreak = botWon ? std::min(R(1, 8), wins) : 0;
  // Averages a slowly growing function of the wins with the player's best streak: 50 wins and a
  // best of 5 give 12 / 2 = 6.
  int32_t best = Truncate(2 * std::pow(static_cast<double>(wins), 0.33) + player.bestWinStreak) / 2;
  if (played == wins) {
    winStreak = best = wins;
  } else {
    if (best > wins) {
      best = wins;
    } else if (best < winStreak) {
      best = winStreak;
    }
    if (best != winStreak) {
      // Two separate runs have to fit into the wins. With 8 wins, a current streak of 4 and a best
      // of 6 they would need 10, so the current streak becomes the best.
      if (wins < winStreak + best) best = winStreak;
      // When the match just lost is the one game not won, all the wins form a single run.
      if (!botWon && best > 0 && played == wins + 1) best = wins;
    }
  }
  data.set_games_played(played);
  data.set_games_won(wins);
  data.set_win_streak(winStreak);
  data.set_best_win_streak(best);
}

void BotProfileCreator::GenerateFakeUserBestShotData(protocol::user_data& data, const BotRequiredInformations& info,
                                                     int32_t gameplayType, bool botWon) {
  const std::string best = BotMatchServices::Get().Player().bestResultShooting;
  int32_t m = 50;
  int32_t bestValue = 0;
  // A best result that starts with 0 or is not a number keeps the default of 50; otherwise it is
  // raised by 0 to 9 percent.
  if (best.rfind('0', 0) != 0 && ParseInt(best, bestValue)) m = Truncate((1 + 0.01 * R(0, 10)) * bestValue);
  const int32_t top = std::max(m, 25);
  const int32_t drawn = 25 < m ? R(25, m) : 25;
  const int32_t perGame = Truncate(static_cast<double>(data.goals_scored()) / std::max(data.games_played(), 1) * 2.5);
  // The goals per game set a floor under the draw. With 1200 goals in 60 games and m at 60,
  // perGame is 50, so the result lies between 50 and 59.
  int32_t v = std::max(drawn, std::clamp(perGame, 25, top));
  if (v == 0 || data.games_won() == 0 || (data.games_won() == 1 && botWon && gameplayType == kPenaltykick)) {
    v = 0;
  } else if (v > 74) {
    v = 75 - R(0, 5);
  }
  // The record cannot be below the score of the last match, and with a single game played it is
  // that score.
  const int32_t result = (v < info.botLastMatchScore || data.games_played() == 1) ? info.botLastMatchScore : v;
  data.set_best_shots(std::to_string(result));
}

void BotProfileCreator::GenerateFakeUserCareerData(protocol::user_data& data, int32_t botLevel) {
  BotMatchServices& services = BotMatchServices::Get();
  if (botLevel < services.CareerUnlockLevel()) {
    data.set_career_stage(1);
    data.set_career_stars(0);
    return;
  }
  // At least 1, so the clamps below have ordered bounds even when no stage is known.
  const int32_t H = std::max(services.CareerMaxStageId(), 1);
  const int32_t c = std::clamp(services.CareerCurrentStageId() + R(-5, 5), 1, H);
  const int32_t e = std::clamp(Truncate(U(2.5f, 3.2f) * botLevel), 1, H);
  // Halfway between a stage near the player's and one that fits the bot's level. For player stage
  // 30 and bot level 20 these are 25 to 34 and 50 to 64, so the bot lands between 37 and 49 if
  // that many stages exist.
  const int32_t stage = std::clamp((c + e) / 2, 1, H);
  int32_t stars = Truncate(U(1.5f, 2.5f) * stage);
  // Being in a chapter implies the stars that open it, so a lower draw is raised to at least that
  // number.
  if (const auto info = services.CareerStage(stage); info && stars < info->chapterRequiredStars)
    stars = info->chapterRequiredStars + info->indexInChapter * R(1, 4);
  data.set_career_stage(stage);
  data.set_career_stars(stars);
}

void BotProfileCreator::GenerateFakeUserAchievmentsData(protocol::user_data& data, int32_t botLevel) {
  float f = 0;
  if (botLevel < 6) {
    f = U(2.4f, 3.4f);
  } else if (botLevel < 11) {
    f = U(2.8f, 3.0f);
  } else if (botLevel < 16) {
    f = U(2.2f, 2.8f);
  } else {
    f = U(1.8f, 2.0f);
  }
  const int32_t r = R(5, 15);
  // Leaves 5 to 14 achievements open even for a high level. The first three levels replace the
  // count below.
  const int32_t cap = BotMatchServices::Get().TotalAchievements() - r;
  int32_t count = std::min(std::max(Truncate(f * botLevel), 5), cap);
  if (botLevel == 1) count = 0;
  if (botLevel == 2) count = 1;
  if (botLevel == 3) count = R(2, 4);
  for (int32_t id = 0; id < count; ++id) data.add_achievements_data(id);
}

void BotProfileCreator::GenerateFakeUserRankRecord(protocol::user_data& data, int32_t botLevel) {
  if (botLevel < 5) {
    data.set_best_rank_country(0);
    data.set_best_rank_global(0);
    return;
  }
  const BotMatchServices::PlayerProfile player = BotMatchServices::Get().Player();
  // The rank improves with level inside each band: level 20 gives 30000 / 20 + 100 = 1600. A
  // player ranked 500 then moves it by up to 5 either way.
  int32_t country = (botLevel < 41 ? 30000 : (botLevel < 61 ? 6000 : 300)) / botLevel + 100;
  if (const float c = static_cast<float>(player.bestRankCountry); player.bestRankCountry >= 1)
    country += Truncate(U(-c / 100, c / 100));
  // The last offset is added after the clamp, so a rank at the lower limit still varies between
  // 105 and 149.
  data.set_best_rank_country(std::clamp(country, 100, 150000) + R(5, 50));
  int32_t global = (botLevel < 41 ? 1800000 : (botLevel < 61 ? 240000 : 18000)) / botLevel + 100;
  if (const float g = static_cast<float>(player.bestRankGlobal); player.bestRankGlobal >= 1)
    global += Truncate(U(-g / 1000, g / 1000));
  data.set_best_rank_global(std::clamp(global, 100, 770000) + R(5, 100));
}

void BotProfileCreator::GenerateFakeUserTotalWinnings(protocol::user_data& data, int32_t levelGap, bool botWon,
                                                      const ::Rerora::TierData& tier) {
  const BotMatchServices::PlayerProfile player = BotMatchServices::Get().Player();
  const int64_t gamesWon = data.games_won();
  // The winnings allowed per win rise along an S-curve around level 35, where k is 807, so 10 wins
  // there allow 8,070,000 before the prize.
  const int64_t k = Truncate(1 + 1613 / (1 + std::exp((35 - data.level()) / 4.0)));
  const int64_t cap = gamesWon * k * 1000 + (botWon ? tier.prize : 0);
  const int32_t p = levelGap >= 1 ? R(8, 10) : R(-8, -10);
  const float W = static_cast<float>(static_cast<double>(player.totalWinnings) * (1 + (p + levelGap) / 100.0));
  // A player far above the bot makes the factor negative: no negative winnings.
  const uint64_t fromPlayer = W > 0 ? static_cast<uint64_t>(W) : 0;
  uint64_t v = std::min<uint64_t>(fromPlayer, static_cast<uint64_t>(std::max<int64_t>(cap, 0)));
  // With five wins or fewer the amount comes straight from the tier's prize, replacing the value
  // scaled from the player.
  if (gamesWon <= 5) v = static_cast<uint64_t>(std::max<int64_t>(gamesWon * tier.prize, 0));
  // Rounded down to whole hundreds, so 12,345 becomes 12,300.
  data.set_total_winnings(v - v % 100);
}

protocol::user_data BotProfileCreator::ModifyFakeUserData(protocol::user_data data, const BotRequiredInformations& info,
                                                          int32_t /*gameplayType*/, EndGameStatus endGameStatus,
                                                          const ::Rerora::TierData& tier) {
  // A ball already in the profile is kept along with its level.
  if (!data.has_equipped_ball()) {
    data.set_equipped_ball(std::to_string(info.ballId));
    data.set_equipped_ball_level(cachedBallLevel);
  }
  if (data.total_winnings() < static_cast<uint64_t>(std::max(tier.prize, 0)))
    data.set_total_winnings(static_cast<uint64_t>(tier.prize));
  if (endGameStatus != EndGameStatus::Winner) {
    data.set_win_streak(std::max(data.win_streak(), 1));
  } else {
    data.set_win_streak(0);
  }
  // Runs after the current streak is settled, so the best streak cannot end up below it.
  data.set_best_win_streak(std::max(data.best_win_streak(), data.win_streak()));
  int32_t bestShots = 0;
  // The mode is taken from the tier, not from the argument. A record that cannot be read as a
  // number is replaced just like one below the last score.
  if (static_cast<int32_t>(tier.gameplayType) == kTargetRace &&
      (!ParseInt(data.best_shots(), bestShots) || bestShots < info.botLastMatchScore))
    data.set_best_shots(std::to_string(info.botLastMatchScore));
  return data;
}

}  // namespace rerora
