/*
 * Holds the figures of one finished match and turns them into named values for the missions, in
 * two forms. The constructor fills the fields and both exporters only read them, so either can run
 * at any time and more than once. Rarities are not stored: ToGameEventTriggerData asks the static
 * catalogue hooks for them on each call, so the hooks have to be set before it runs for a real
 * rarity to go out.
 */
#include "match/control/MatchOutcome.h"

#include "engine/Debug.h"

namespace {

// An unset hook and a ball the hook does not know end the same way, in a warning and -1.
int32_t BallRarity(int32_t ballId) {
  if (MatchOutcome::ballRarity) {
    if (const std::optional<int32_t> rarity = MatchOutcome::ballRarity(ballId)) return *rarity;
  }
  engine::Debug::LogWarning("[MatchOutcome] ball " + std::to_string(ballId) +
                            " is not in the ball catalogue; its rarity goes out as -1");
  return -1;
}

}  // namespace

// A prize passed in for a lost match is dropped: playerWon false with winnings 250 stores 0. This
// happens only here, so changing playerWon afterwards does not adjust winnings.
MatchOutcome::MatchOutcome(bool playerWon, int32_t tierId, GameManager::GameplayTypes gameplayMode,
                           bool wasChallengeWithFriend, bool wasCareerMatch, int32_t playerScore,
                           int32_t opponentScore, int32_t medalsWon, int32_t drawCount, int32_t playerBallId,
                           bool playerIsWoman, int32_t playerTrailId, int32_t winnings)
    : playerWon(playerWon),
      tierId(tierId),
      gameplayMode(gameplayMode),
      wasChallengeWithFriend(wasChallengeWithFriend),
      wasCareerMatch(wasCareerMatch),
      playerScore(playerScore),
      opponentScore(opponentScore),
      medalsWon(medalsWon),
      drawCount(drawCount),
      playerBallId(playerBallId),
      playerIsWoman(playerIsWoman),
      playerTrailId(playerTrailId),
      winnings(playerWon ? winnings : 0) {}

RYGameEvents::GameEventTriggerData MatchOutcome::ToGameEventTriggerData() const {
  RYGameEvents::GameEventTriggerData data;
  // The missions read 0 as a win.
  data.AddData("win", int32_t{playerWon ? 0 : 1});
  data.AddData("tierNum", tierId);
  // Sent as the enum's number, so renumbering GameplayTypes changes what readers receive.
  data.AddData("tierMode", static_cast<int32_t>(gameplayMode));
  data.AddData("isFriendChallange", wasChallengeWithFriend);
  data.AddData("isInCareer", wasCareerMatch);
  data.AddData("score", playerScore);
  data.AddData("oppScore", opponentScore);
  data.AddData("medals", medalsWon);
  data.AddData("draw", drawCount);
  data.AddData("playerBall", playerBallId);
  data.AddData("playerBallRarity", BallRarity(playerBallId));
  data.AddData("playerTrail", playerTrailId);
  // Unlike the ball's lookup, an unknown trail logs nothing.
  const std::optional<int32_t> trail = trailRarity ? trailRarity(playerTrailId) : std::nullopt;
  data.AddData("playerTrailRarity", trail.value_or(-1));
  data.AddData("playerIsWoman", playerIsWoman);
  data.AddData("winnings", winnings);
  return data;
}

// The map sorts by key, so the insertion order seen in the event data is not kept here. No hook is
// called.
std::map<std::string, RYGameEvents::GameEventValue> MatchOutcome::ToDataDictionary() const {
  return {{"win", int32_t{playerWon ? 0 : 1}},
          {"tierNum", tierId},
          {"tierMode", static_cast<int32_t>(gameplayMode)},
          {"isFriendChallange", wasChallengeWithFriend},
          {"isInCareer", wasCareerMatch},
          {"score", playerScore},
          {"oppScore", opponentScore},
          {"medals", medalsWon},
          {"draw", drawCount},
          {"playerBall", playerBallId},
          {"playerIsWoman", playerIsWoman},
          {"winnings", winnings}};
}
