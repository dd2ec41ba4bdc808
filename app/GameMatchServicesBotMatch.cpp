// The match controller's services of turns, scores and the referee: the
// connection's turn flags, the in-match page's scores and the ball catalogue.

#include "app/GameMatchServices.h"

#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "engine/GameObject.h"
#include "match/control/TurnManager.h"
#include "match/level/LevelManager.h"
#include "match/targets/TargetHit.h"
#include "match_ui/UIIngamePage.h"
#include "minigames/TargetBase.h"
#include "net/ServerConnection.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

// Index `level` - 1 of a level table.
std::optional<int32_t> At(const std::vector<int32_t>& table, int32_t level) {
  // Levels count from 1. With a table of 10, 20, 30, level 1 gives 10 and level 3 gives 30, while
  // levels 0 and 4 give nothing instead of reading outside the table.
  if (level < 1 || level > static_cast<int32_t>(table.size())) return std::nullopt;
  return table[static_cast<size_t>(level - 1)];
}

}  // namespace

// The flag belongs to the connection and is the same one IsTurnTimeOut reads. Without a connection
// there is nothing to clear, and a turn never counts as timed out.
void GameMatchServices::ClearTurnTimeOut() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->isTimeOut = false;
}

bool GameMatchServices::IsTurnTimeOut() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->isTimeOut;
}

bool GameMatchServices::CanAiShotForExtraTime() {
  const TurnManager* turns = TurnManager::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  // The limit is strict: 0.6 seconds left allows the shot, exactly 0.5 does not. A missing turn
  // manager forbids it, but a missing connection does not, since then no extra-time window can
  // hold the shot back.
  return turns != nullptr && turns->RemainingTime() > 0.5f && (connection == nullptr || !connection->ExtraTimeWindow());
}

int32_t GameMatchServices::CurrentGameplay() {
  const GameManager* game = GameManager::Instance();
  // The -1 means there is no game manager, so test for it before turning the number back into a
  // gameplay value.
  return game != nullptr ? static_cast<int32_t>(game->CurrentGameplay()) : -1;
}

void GameMatchServices::BroadcastToLevel(const std::string& message, std::optional<int32_t> role) {
  LevelManager* level = LevelManager::Instance();
  if (level == nullptr) return;
  // This tests whether a role was given, not its value, so role 0 is still passed on. Without a
  // role the receivers get an empty argument. In both cases it is no error if nobody listens.
  if (role) {
    level->gameObject()->BroadcastMessage(message, *role, engine::SendMessageOptions::DontRequireReceiver);
  } else {
    level->gameObject()->BroadcastMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void GameMatchServices::OnPenaltyShotGoal(bool isPlayer) {
  if (UIIngamePage* page = UIIngamePage::Instance()) page->OnPenaltyShotGoal(isPlayer);
}

// The page scores target hits through the interface root's events.
void GameMatchServices::SendPlayerScoreChangedEvent(const Rerora::Targets::TargetHit& hit) {
  UIRoot::SendPlayerScoreChangedEvent(hit);
}

// The downcast below is not checked at run time, so the target must be null or really a
// TargetBase. Constness is cast away because the event takes a mutable pointer.
void GameMatchServices::SendOpponentScoreChangedEvent(const Rerora::Targets::ITarget* target,
                                                      Rerora::Targets::TargetPart part) {
  // Every target the ball hits is one of the manager's.
  UIRoot::SendOpponentScoreChangedEvent(
      const_cast<Rerora::Targets::TargetBase*>(static_cast<const Rerora::Targets::TargetBase*>(target)), part);
}

std::optional<Rerora::MatchServices::BallLevelStat> GameMatchServices::BallLevelStats(int32_t ballId, int32_t level) {
  const BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return std::nullopt;
  auto it = balls->balls().find(ballId);
  // A ball can be listed in the catalogue without its data, so both are tested before the
  // dereference below.
  if (it == balls->balls().end() || !it->second.BallData) return std::nullopt;
  const BallJsonData& ball = *it->second.BallData;
  const auto power = At(ball.PowerLevelString, level);
  const auto curve = At(ball.CurveLevelString, level);
  const auto accuracy = At(ball.AccuracyLevelString, level);
  // It is all three or nothing. If power and curve have five levels but accuracy has four, level 5
  // gives no stats at all, so a caller never sees a partly filled result.
  if (!power || !curve || !accuracy) return std::nullopt;
  return BallLevelStat{*power, *curve, *accuracy};
}

// Without a connection the referee's answer is dropped, and the caller is not told. The same holds
// for the goalkeeper answer below.
void GameMatchServices::SendRefereeResponse(engine::Vector3 result) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendRefereeResponse(result.x, result.y, result.z);
}

void GameMatchServices::SendRefereeGoalkeeperResponse(bool saved) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendRefereeGolkeeperResponse(saved);
}

}  // namespace freekick::app
