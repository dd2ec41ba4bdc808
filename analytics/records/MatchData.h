#pragma once
// What happened during one match, counted as it happens and read by the
// match events when it ends: shots by side, power and special move, saves
// and missed saves by kind, target and wall hits, replays, and the match's
// times on the engine's real-time clock.

#include <cstdint>
#include <map>
#include <string>

#include "config/records/GameTypes.h"

namespace ReroraAnalytics::EventsData {

// The two facts of a shot the counting reads: its normalised strength and
// where it ends, in metres.
struct ShotFacts {
  float strength = 0.0f;
  float finalTargetX = 0.0f;
  float finalTargetY = 0.0f;
};

class MatchData {
 public:
  static constexpr float POWER_HI = 0.85f;
  static constexpr float POWER_LOW = 0.2f;
  // Rerora::Rerora::specialMoves.
  enum SpecialMove : int32_t {
    weak_shot = 0,
    strong_shot = 1,
    stop_fake = 2,
    left_right = 3,
    rabona = 4,
    look_feint = 5,
    panenka = 6
  };

  float timeAtStart = 0.0f;
  float timeAtEnd = 0.0f;
  std::string matchId;
  int32_t type = -1;  // a Rerora::GameType, -1 before the start is recorded
  bool isBotMatch = false;
  bool isFakeAvatarMatch = false;
  bool playerIsMale = true;
  bool playedWithFriend = false;
  int32_t totalShots = 0;
  int32_t totalShots_InsideGoalArea = 0;
  int32_t targetHits = 0;
  int32_t wallHits = 0;
  int32_t totalReceivedShots = 0;
  int32_t totalReceivedShots_HiPower = 0;
  int32_t totalReceivedShots_LowPower = 0;
  int32_t savedShots = 0;
  int32_t savedShots_HiPower = 0;
  int32_t savedShots_LowPower = 0;
  int32_t missedSaves_TooEarly = 0;
  int32_t missedSaves_TooLate = 0;
  int32_t missedSaves_WrongAltitude = 0;
  int32_t missedSaves_WrongDirection = 0;
  int32_t goalsScored = 0;
  int32_t lastSpecialMove = -1;
  std::map<int32_t, int32_t> receivedShotsByMove;
  std::map<int32_t, int32_t> savedShotsByMove;
  float sumShotsPower = 0.0f;
  int32_t triggeredReplays = 0;
  std::string botMotivation;
  bool IsSpecialStadium = false;

  // Everything back to its start, except the friend and stadium flags, which
  // are set before matchmaking clears the record.
  void Clear();
  void OnBotMatchStart(const std::string& motivation, const std::string& id);
  void OnGameStart(Rerora::GameType gameType, bool againstBot);
  void OnShot(bool isPlayer, const ShotFacts& shot);
  void OnShotSaved(bool isPlayer, float strength);
  void OnKicksGoal(bool isPlayer, float strength);
  void OnKicksMiss(bool isPlayer, const ShotFacts& shot);
  void OnShotUnsaved();
  void OnTargetHit();
  void OnWallHit();
  void OnTooEarly();
  void OnTooLate();
  void OnKicksWrongDirection();
  void OnKicksTooHigh();
  void OnKicksTooLow();
  void OnKicksSpecialMove(int32_t move);
  void OnReplay();
  // Either end (the server's end type, a bot match's or abort's reason).
  void SetEndReason();
  void OnMatchMakingEnd(const std::string& id);

  // MiniGame, and a record whose start was never recorded.
  bool IsSpecialMatch() const;
  float AvgShotPower() const;
  int64_t MatchDurationSeconds() const;
  int32_t GetReceivedShotsByMove(int32_t move) const;
  int32_t GetSavedShotsByMove(int32_t move) const;

  static bool ShotIsInsideGoalArea(const ShotFacts& shot);
  // The goalkeeper's "very far out" test in its analytics form.
  static bool ShotIsVeryOut(const ShotFacts& shot);
};

}  // namespace ReroraAnalytics::EventsData
