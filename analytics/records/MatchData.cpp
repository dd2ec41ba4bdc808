/*
 * Tallies one match from the events reported to it and derives averages, durations and per-move
 * counts on request. The start call must come before the shots, because the game type it stores
 * decides which of them count. A special move is remembered between calls: shots received and
 * saves are credited to it, and it is dropped once the kick is resolved.
 */
#include "analytics/records/MatchData.h"

#include <cmath>

#include "analytics/records/RecordFacts.h"
#include "engine/Time.h"

namespace ReroraAnalytics::EventsData {

namespace {

constexpr int32_t kPenaltyKicks = static_cast<int32_t>(Rerora::GameType::PenaltyKicks);

float RealTime() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// Resets by assigning a fresh record, so a new field is cleared automatically unless it is saved
// here like these two.
void MatchData::Clear() {
  const bool withFriend = playedWithFriend;
  const bool specialStadium = IsSpecialStadium;
  *this = MatchData();
  playedWithFriend = withFriend;
  IsSpecialStadium = specialStadium;
}

// Sets the id unconditionally, so a later matchmaking end keeps this one.
void MatchData::OnBotMatchStart(const std::string& motivation, const std::string& id) {
  botMotivation = motivation;
  matchId = id;
  timeAtStart = RealTime();
}

void MatchData::OnGameStart(Rerora::GameType gameType, bool againstBot) {
  type = static_cast<int32_t>(gameType);
  isBotMatch = againstBot;
  // A hook that is not set reads as false.
  const RecordFacts& f = facts();
  isFakeAvatarMatch = f.opponentHasFakeAvatar ? f.opponentHasFakeAvatar() : false;
  playerIsMale = f.activeGenderIsMale ? f.activeGenderIsMale() : false;
  timeAtStart = RealTime();
}

bool MatchData::ShotIsInsideGoalArea(const ShotFacts& shot) {
  // A not-a-number coordinate fails both comparisons, so it counts as outside.
  return std::fabs(shot.finalTargetX) <= 7.32f && shot.finalTargetY <= 2.44f;
}

// Exceeding either limit is enough. NaN exceeds neither, so it is not very out.
bool MatchData::ShotIsVeryOut(const ShotFacts& shot) {
  return std::fabs(shot.finalTargetX) > 3.79f || shot.finalTargetY > 2.33f;
}

void MatchData::OnShot(bool isPlayer, const ShotFacts& shot) {
  // Must stay ahead of the counting, so a dropped shot leaves no trace in any total.
  if (type == kPenaltyKicks && ShotIsVeryOut(shot) && !isPlayer) return;
  if (isPlayer) {
    ++totalShots;
    sumShotsPower += shot.strength;
    if (ShotIsInsideGoalArea(shot)) ++totalShots_InsideGoalArea;
    return;
  }
  ++totalReceivedShots;
  if (shot.strength >= POWER_HI) {
    ++totalReceivedShots_HiPower;
  } else if (shot.strength <= POWER_LOW) {
    ++totalReceivedShots_LowPower;
  }
  // The move is kept, since a save of this same shot may still need it.
  if (lastSpecialMove >= 1) ++receivedShotsByMove[lastSpecialMove];
}

void MatchData::OnShotSaved(bool isPlayer, float strength) {
  // Returns before the reset below, so an ignored save keeps the stored move.
  if (!isPlayer || type != kPenaltyKicks) return;
  ++savedShots;
  if (strength >= POWER_HI) {
    ++savedShots_HiPower;
  } else if (strength <= POWER_LOW) {
    ++savedShots_LowPower;
  }
  if (lastSpecialMove >= 1) ++savedShotsByMove[lastSpecialMove];
  lastSpecialMove = -1;
}

// A goal by either side ends the kick and drops the move, but the player's alone is scored.
void MatchData::OnKicksGoal(bool isPlayer, float /*strength*/) {
  if (isPlayer) ++goalsScored;
  lastSpecialMove = -1;
}

void MatchData::OnKicksMiss(bool /*isPlayer*/, const ShotFacts& /*shot*/) { lastSpecialMove = -1; }
void MatchData::OnShotUnsaved() { lastSpecialMove = -1; }

void MatchData::OnTargetHit() {
  if (type != kPenaltyKicks) ++targetHits;
}

void MatchData::OnWallHit() { ++wallHits; }
void MatchData::OnTooEarly() { ++missedSaves_TooEarly; }
void MatchData::OnTooLate() { ++missedSaves_TooLate; }
void MatchData::OnKicksWrongDirection() { ++missedSaves_WrongDirection; }
void MatchData::OnKicksTooHigh() { ++missedSaves_WrongAltitude; }
void MatchData::OnKicksTooLow() { ++missedSaves_WrongAltitude; }

void MatchData::OnKicksSpecialMove(int32_t move) {
  // Lower values are plain moves and must not overwrite a stored special one.
  if (move >= stop_fake) lastSpecialMove = move;
}

void MatchData::OnReplay() { ++triggeredReplays; }
void MatchData::SetEndReason() { timeAtEnd = RealTime(); }

void MatchData::OnMatchMakingEnd(const std::string& id) {
  if (matchId.empty()) matchId = id;
}

// The cast turns the unset -1 into 4294967295, so one comparison covers both unset and higher
// types.
bool MatchData::IsSpecialMatch() const { return static_cast<uint32_t>(type) > 1u; }

float MatchData::AvgShotPower() const {
  if (totalShots < 1) return 0.0f;
  return sumShotsPower / static_cast<float>(totalShots);
}

// Truncates toward zero, and is meaningful once the end time has been stamped.
int64_t MatchData::MatchDurationSeconds() const { return static_cast<int64_t>(timeAtEnd - timeAtStart); }

int32_t MatchData::GetReceivedShotsByMove(int32_t move) const {
  // Looks up without inserting, so asking about an uncounted move adds no entry.
  const auto it = receivedShotsByMove.find(move);
  return it == receivedShotsByMove.end() ? 0 : it->second;
}

int32_t MatchData::GetSavedShotsByMove(int32_t move) const {
  const auto it = savedShotsByMove.find(move);
  return it == savedShotsByMove.end() ? 0 : it->second;
}

}  // namespace ReroraAnalytics::EventsData
