#pragma once
// The match clock as the players see it: the time left in a match whose
// players shoot together (or against one clock, attacker and defender), or in
// one player's turn when turns alternate; whose turn it is; and the opponent's
// identity for the match. One per match scene, reached through Instance().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "protocol/club_records.pb.h"
#include "protocol/match.pb.h"

namespace engine {
class Sprite;
}

class TurnManager : public Manager<TurnManager> {
 public:
  enum class TurnSwapLogic : int32_t { OnlyPlayer = 0, Alternate = 1, Together = 2, AttackerDefender = 3 };
  enum class TurnType : int32_t { Undefined = -1, Player = 0, Opponent = 1 };
  // GameManager::PlayerRole by value: Player 0, Opponent 1.
  enum class PlayerRole : int32_t { Player = 0, Opponent = 1, Buddie = 2 };
  static constexpr int32_t kUnknownClientVersion = -1;

  // Null outside a match scene.
  static TurnManager* Instance() { return Get(); }

  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  // "OnLevelStarted" arrives by name through the level manager's object.
  const engine::MessageTable& Messages() const override;

  // ---- opponent identity ----
  const std::string& OpponentName() const { return opponentName; }
  void SetOpponentName(std::string name) { opponentName = std::move(name); }
  int32_t OpponentLevel() const { return opponentLevel; }
  void SetOpponentLevel(int32_t level) { opponentLevel = level; }
  int32_t VisibleOpponentLevel() const { return visibleOpponentLevel; }
  void SetVisibleOpponentLevel(int32_t level) { visibleOpponentLevel = level; }
  const std::string& PlayerId() const { return playerId; }
  void SetPlayerId(std::string id) { playerId = std::move(id); }
  const std::string& RealOpponentId() const { return realOpponentId; }
  void SetRealOpponentId(std::string id) { realOpponentId = std::move(id); }
  // The text as a whole decimal integer; anything else (empty, absent, "1.2") is unknown.
  void SetOpponentClientVersion(const std::optional<std::string>& clientVersion);
  int32_t GetOpponentClientVersion() const { return opponentClientVersion; }

  // ---- scene objects ----
  engine::GameObject* PlayerGO() const { return playerRef.get(); }
  engine::GameObject* OpponentGO() const { return opponentRef.get(); }
  engine::GameObject* PlayerBallGO() const { return playerBallRef.get(); }
  engine::GameObject* OpponentBallGO() const { return opponentBallRef.get(); }
  // The opponent's ball during his turn, else the player's.
  engine::GameObject* BallRef() const;
  std::string CurrentBallTag() const { return {}; }

  // ---- turns and clock ----
  TurnSwapLogic SwapLogic() const { return turnSwapLogic; }
  void SetSwapLogic(TurnSwapLogic logic) { turnSwapLogic = logic; }
  TurnType CurrentTurn() const { return currentTurn; }
  TurnSwapLogic DefaultSinglePlayerLogic() const { return defaultSinglePlayerLogic; }
  TurnSwapLogic DefaultMultiplayerLogic() const { return defaultMultiplayerLogic; }
  // Milliseconds in; the turn's start turns the clock into seconds.
  void SetMatchDuration(float milliseconds);
  float MatchDuration() const { return matchDuration; }
  // Seconds: the clock now, and what the next turn start restores.
  void SetTogheterTime(float seconds);
  float TogheterTime() const { return togheterTimer; }
  // Time the app spent away comes off a running shared timer.
  void SubtractTogetherTime(float seconds) {
    if (togheterTimer > 0) togheterTimer -= seconds;
  }
  // Adds seconds; the time bar restarts full at the new length.
  void ExtendTime(int32_t extraTime);
  float RemainingTime() const;
  bool IsMyTurn(PlayerRole role) const;
  void ResetTurnTimer() { turnTimer = turnTime; }
  bool IsTurnStarted() const { return turnTimer > 0 && gameStarted; }
  bool GameStarted() const { return gameStarted; }
  void StartTurn();
  void ResetTurn() { gameStarted = false; }
  void OnLevelStarted() { currentTurn = TurnType::Player; }
  void SwitchTurn();
  void OnShootBall(PlayerRole playerShootingRole);

  // ---- fields ----
  TurnSwapLogic turnSwapLogic = TurnSwapLogic::Together;
  TurnType currentTurn = TurnType::Undefined;
  float turnTimer = -1;
  float togheterTimer = -1;
  float matchDuration = -1;
  bool gameStarted = false;
  engine::Ref<engine::GameObject> playerRef, opponentRef, playerBallRef, opponentBallRef;
  std::string opponentName = "Opp. name";
  int32_t opponentLevel = 0;
  int32_t visibleOpponentLevel = 0;
  std::string realOpponentId = "none";
  std::shared_ptr<engine::Sprite> OpponentAvatarSprite;
  std::string playerId = "none";
  const TurnSwapLogic defaultSinglePlayerLogic = TurnSwapLogic::AttackerDefender;
  const TurnSwapLogic defaultMultiplayerLogic = TurnSwapLogic::Together;
  float turnTime = 10;
  float togheterTime = 120;
  int32_t opponentClientVersion = kUnknownClientVersion;
  std::vector<protocol::stat> OpponentStats;
  std::optional<protocol::short_club_info> OpponentClubInfo;

 private:
  void ShowOpponent();
};
