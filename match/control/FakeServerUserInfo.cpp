// The made-up profile the fake server answers about the bot.

#include <algorithm>

#include "match/control/BotMatchServices.h"
#include "match/control/FakeServer.h"
#include "match/control/TurnManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace {

using Rerora::BotMatchServices;

constexpr int32_t kPenaltykick = 2;

int32_t R(int32_t a, int32_t b) { return engine::Random::Range(a, b); }
int32_t Truncate(double v) { return static_cast<int32_t>(v); }

}  // namespace

// Answers with the stored profile while the opponent's id is unchanged, so repeated requests show
// the same numbers; otherwise it draws new ones. The figures must fit together and fit the match
// just played: `won` speaks of the player, so when it is true the bot needs at least one loss.
void FakeServer::GenerateFakeUserInfo() {
  BotMatchServices& services = BotMatchServices::Get();
  const TurnManager* turns = TurnManager::Instance();
  const std::string realOpponentId = turns != nullptr ? turns->RealOpponentId() : std::string("none");
  auto deliver = [&services](const protocol::user_data& data) {
    protocol::user_info_result result;
    result.set_result(protocol::user_info_result::Success);
    *result.mutable_user_data() = data;
    services.UserInfoReceived(result);
  };
  if (botFakeUserData && botFakeUserData->user_id() == realOpponentId) {
    deliver(*botFakeUserData);
    return;
  }

  const bool won = services.LastGameWon();
  const bool duel = services.CurrentGameplay() == kPenaltykick;
  const BotMatchServices::PlayerProfile player = services.Player();
  const std::optional<BotMatchServices::Scores> page = services.IngameScores();

  protocol::user_data u;
  const int32_t level = turns != nullptr ? turns->OpponentLevel() : 0;
  u.set_user_id(realOpponentId);
  u.set_level(level);
  u.set_display_name(turns != nullptr ? turns->OpponentName() : std::string());
  u.set_country_code(player.countryCode);
  u.set_xp(25);
  int32_t w = R(20, 80);
  int32_t played = level * R(2, 6);
  int32_t goals = level * R(4, 11);

  if (player.userInfoReady) {
    const int32_t L = player.level, G = player.gamesPlayed, W = player.gamesWon, S = player.goalsScored;
    // The bot's game count follows the player's, shifted by the level gap. With bot level 7,
    // player level 5, 50 games and a draw of 5, it is 7 + 52 - 5 = 54.
    if (level > L) {
      played = level + Truncate((1 + 0.01 * R(0, 10)) * G) - L;
    } else if (level < L) {
      played = level + Truncate((1 - 0.01 * R(0, 10)) * G) - L;
    } else {
      played = G + (won ? 1 : 0);
    }
    played = std::max(played, level);
    // Skipped without games, as the ratio would divide by zero; the earlier 20 to 80 draw then
    // stands.
    if (G > 0) w = std::clamp(Truncate((0.9 + 0.01 * R(0, 20)) * Truncate(static_cast<double>(W) / G * 100)), 10, 90);
    goals = Truncate((1 + 0.01 * R(0, 15)) * S);
  }

  int32_t gamesWon = Truncate(w * 0.01 * played);
  // A bot that just beat the player needs a win to show.
  if (!won) gamesWon = std::max(gamesWon, 1);
  if (level > 2) gamesWon = std::max(gamesWon, level);
  // The bot just lost, so an unbeaten record gets one more game.
  if (won && gamesWon == played) ++played;
  goals = std::max(goals, 5 * played);
  if (played == 1) goals = 1;

  int32_t winStreak = 0, lossStreak = 0;
  if (won) {
    lossStreak = std::min(R(0, 8) + 1, played);
  } else {
    winStreak = std::min(R(0, 8) + 1, gamesWon);
  }
  int32_t best = R(0, 8) + 2;
  if (played == gamesWon) best = winStreak = gamesWon;
  if (best > gamesWon) {
    best = gamesWon;
  } else if (best < winStreak) {
    best = winStreak;
  }
  // Two separate streaks need enough wins for both: 6 wins cannot hold a current streak of 4 and a
  // best of 5, so the best becomes 4. With a single loss that was the last game, the wins came in
  // a row, so the best equals them.
  if (best != winStreak) {
    if (gamesWon < winStreak + best) best = winStreak;
    if (won && best > 0 && played == gamesWon + 1) best = gamesWon;
  }

  int32_t x = 10 + R(1, 4), y = 4 + R(1, 4);
  if (duel && page) {
    const int32_t lead = page->opponentHits - page->playerHits;
    // A duel won by more than the drawn score allows replaces it: 12-7 gives a limit of 7, so a
    // lead of 8 takes the page's score.
    if ((x - y + 2) < lead || (!won && gamesWon == 1)) {
      x = page->opponentHitsForBest;
      y = page->playerHitsForBest;
    }
  }

  int32_t shots = std::max(R(25, 50), std::clamp(Truncate(static_cast<double>(goals) / std::max(played, 1) * 2.5), 25, 100));
  if (!duel) {
    if (!page) shots = 0;
    if (page && shots < page->opponentHits) shots = page->opponentHits;
    if ((page && played == 1) || (gamesWon == 1 && !won)) shots = won ? 0 : (page ? page->opponentHits : 0);
  }
  std::string bestShots = std::to_string(shots);
  if (shots == 0 || gamesWon == 0 || (duel && gamesWon == 1 && !won)) bestShots.clear();
  std::string bestAd = std::to_string(x) + "-" + std::to_string(y);
  if (gamesWon == 0 || (gamesWon == 1 && !bestShots.empty()) || (!duel && gamesWon == 1 && !won)) bestAd.clear();

  // After a bot win the latest win counts at the tier's prize and the earlier ones at 1000: 7 wins
  // with a prize of 2500 give 8500.
  const int64_t winnings = won ? int64_t{gamesWon} * 1000 : int64_t{tierData.prize} + int64_t{gamesWon} * 1000 - 1000;
  u.set_games_played(played);
  u.set_games_won(gamesWon);
  u.set_goals_scored(goals);
  u.set_win_streak(winStreak);
  u.set_loss_streak(lossStreak);
  u.set_best_win_streak(best);
  u.set_best_ad(bestAd);
  u.set_best_shots(bestShots);
  // Winnings are never negative on a profile.
  u.set_total_winnings(static_cast<uint64_t>(std::max<int64_t>(winnings, 0)));
  botFakeUserData = std::make_unique<protocol::user_data>(u);
  deliver(u);
}
