/*
 * Runs one of two countdowns, chosen by turnSwapLogic: togheterTimer for the shared logics,
 * turnTimer for Alternate. A match length is stored in togheterTime, StartTurn() copies it into
 * togheterTimer and sets gameStarted, and Update() then takes the game clock's step off each
 * frame. On expiry a shared clock stays at zero, while Alternate hands the turn over. Shots go to
 * a ball found by tag in Start(), then out to the level as broadcasts.
 */
#include "match/control/TurnManager.h"

#include <charconv>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"

ENGINE_REGISTER_TYPE(TurnManager, engine::Component);

namespace {

// GameManager::GameplayTypes::TargetRace.
constexpr int32_t kTargetRace = 1;

void Show(engine::GameObject* go) {
  if (go) go->SetActive(true);
}

}  // namespace

void TurnManager::Fields(engine::FieldVisitor& v) {
  Manager<TurnManager>::Fields(v);
  v.Field("turnTime", turnTime);
  v.Field("togheterTime", togheterTime);
}

const engine::MessageTable& TurnManager::Messages() const {
  static const engine::MessageTable table(Manager<TurnManager>::Messages(),
                                          {engine::Message("OnLevelStarted", &TurnManager::OnLevelStarted)});
  return table;
}

void TurnManager::Start() {
  playerRef = engine::GameObject::FindWithTag("Player");
  opponentRef = engine::GameObject::FindWithTag("Opponent");
  playerBallRef = engine::GameObject::FindWithTag("BallPlayer");
  opponentBallRef = engine::GameObject::FindWithTag("BallOpponent");
}

void TurnManager::SetOpponentClientVersion(const std::optional<std::string>& clientVersion) {
  // Reset first, so a text that fails to parse cannot leave the previous opponent's version in
  // place.
  opponentClientVersion = kUnknownClientVersion;
  if (!clientVersion || clientVersion->empty()) return;
  const char* first = clientVersion->data();
  const char* last = first + clientVersion->size();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // Parsing "1.2" stops at the dot, so end differs from last and the version stays unknown. A
  // number too large for int32_t sets ec and is refused too.
  if (ec == std::errc() && end == last) opponentClientVersion = value;
}

engine::GameObject* TurnManager::BallRef() const {
  return currentTurn == TurnType::Opponent ? opponentBallRef.get() : playerBallRef.get();
}

void TurnManager::SetMatchDuration(float milliseconds) {
  // Under the shared logics the raw milliseconds stand here only until StartTurn() overwrites
  // them: 93000 before, 93 after.
  togheterTimer = milliseconds;
  togheterTime = milliseconds / 1000;
  matchDuration = milliseconds / 1000;
}

void TurnManager::SetTogheterTime(float seconds) {
  // Callers pass seconds; kept as seconds, so the next turn start restores them.
  togheterTimer = seconds;
  togheterTime = seconds;
}

void TurnManager::ExtendTime(int32_t extraTime) {
  // togheterTime is left alone, so a later StartTurn() goes back to the length without the extra
  // time.
  togheterTimer += static_cast<float>(extraTime);
  matchDuration = togheterTimer;
}

float TurnManager::RemainingTime() const {
  switch (turnSwapLogic) {
    case TurnSwapLogic::Together:
    case TurnSwapLogic::AttackerDefender:
      return togheterTimer;
    case TurnSwapLogic::Alternate:
      return turnTimer;
    case TurnSwapLogic::OnlyPlayer:
      break;
  }
  return -1;
}

bool TurnManager::IsMyTurn(PlayerRole role) const {
  if (role == PlayerRole::Opponent) return currentTurn == TurnType::Opponent;
  if (role == PlayerRole::Player) return currentTurn == TurnType::Player;
  return false;
}

// Leaves turnTimer untouched. Under Alternate, ResetTurnTimer() has to fill it, because its
// initial -1 would make the next Update() switch the turn.
void TurnManager::StartTurn() {
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  services.PlayIngameMusic();
  currentTurn = TurnType::Player;
  gameStarted = true;
  if (turnSwapLogic == TurnSwapLogic::Together || turnSwapLogic == TurnSwapLogic::AttackerDefender) {
    currentTurn = TurnType::Undefined;
    togheterTimer = togheterTime;
  }
  services.FindReferences();
}

void TurnManager::Update() {
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  const float dt = services.GameClockDeltaTime();
  switch (turnSwapLogic) {
    case TurnSwapLogic::Together:
    case TurnSwapLogic::AttackerDefender:
      togheterTimer -= dt;
      // The timer also falls before the game has started, but it is clamped only afterwards. At
      // zero this branch is entered again on each frame while gameStarted stays true.
      if (togheterTimer <= 0 && gameStarted) {
        togheterTimer = 0;
        // The fake server's close waits by itself until the balls are at rest.
        if (services.BotEnabled() && services.CurrentGameplay() == kTargetRace)
          if (FakeServer* fake = FakeServer::Instance()) fake->EndMatch();
      }
      break;
    case TurnSwapLogic::Alternate:
      turnTimer -= dt;
      // Exactly zero does not switch yet. Update() does not refill turnTimer, so as long as it
      // stays below zero, each further frame switches again.
      if (turnTimer < 0 && gameStarted) {
        // The turn changes before the broadcast, so whoever handles "SetupNewShot" already sees
        // the new currentTurn.
        SwitchTurn();
        services.BroadcastToLevel("SetupNewShot", std::nullopt);
      }
      break;
    case TurnSwapLogic::OnlyPlayer:
      break;
  }
}

void TurnManager::ShowOpponent() {
  Show(opponentRef.get());
  Show(opponentBallRef.get());
}

void TurnManager::SwitchTurn() {
  switch (turnSwapLogic) {
    case TurnSwapLogic::OnlyPlayer:
      currentTurn = TurnType::Player;
      break;
    case TurnSwapLogic::Alternate:
      ShowOpponent();
      // Undefined also becomes Player here, since only Player passes the turn to Opponent.
      currentTurn = currentTurn == TurnType::Player ? TurnType::Opponent : TurnType::Player;
      Rerora::GameplayManager::Services().BroadcastToLevel("OnSwapTarget", std::nullopt);
      break;
    case TurnSwapLogic::Together:
    case TurnSwapLogic::AttackerDefender:
      currentTurn = TurnType::Undefined;
      ShowOpponent();
      break;
  }
}

// Picks the ball by turn under Alternate and by the shooter's role under the shared logics;
// OnlyPlayer has just the one ball. The broadcasts go by role in each case, and are sent even when
// no ball was found.
void TurnManager::OnShootBall(PlayerRole playerShootingRole) {
  engine::GameObject* ball = nullptr;
  switch (turnSwapLogic) {
    case TurnSwapLogic::Alternate:
      ball = currentTurn != TurnType::Player ? opponentBallRef.get() : playerBallRef.get();
      break;
    case TurnSwapLogic::OnlyPlayer:
      ball = playerBallRef.get();
      break;
    case TurnSwapLogic::Together:
    case TurnSwapLogic::AttackerDefender:
      ball = playerShootingRole == PlayerRole::Player ? playerBallRef.get() : opponentBallRef.get();
      break;
  }
  if (ball) {
    ball->SetActive(true);
    ball->SendMessage("OnShootBall", turnSwapLogic == TurnSwapLogic::AttackerDefender
                                         ? engine::SendMessageOptions::DontRequireReceiver
                                         : engine::SendMessageOptions::RequireReceiver);
  }
  Rerora::MatchServices& services = Rerora::GameplayManager::Services();
  if (playerShootingRole == PlayerRole::Player) {
    services.BroadcastToLevel("OnValidPointTriggerShoot", static_cast<int32_t>(PlayerRole::Player));
    services.BroadcastToLevel("OnShootPlayer", static_cast<int32_t>(playerShootingRole));
  } else {
    // A role other than Player, Buddie included, is announced as Opponent.
    services.BroadcastToLevel("OnValidPointTriggerShoot", static_cast<int32_t>(PlayerRole::Opponent));
  }
}
