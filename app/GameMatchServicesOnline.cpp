// The local shot as the server match sends it, and the routing of the
// match's own reports through the connection's guards.

#include "app/GameMatchServices.h"

#include "core/GameManager.h"
#include "match/ball/BallBonus.h"
#include "match/control/GameplayManager.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"

namespace freekick::app {

void GameMatchServices::SendStartShotAnimation() {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendStartShotAnimation();
}

void GameMatchServices::SendShotTaken(const Rerora::Player::PlayerShots::ShotData& shot, float matchTime,
                                      float inputLag, float timeMultiplier, int32_t animId) {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  ServerConnection::ShotTakenInput in;
  in.distance = static_cast<int32_t>(shot.distance);
  in.positionIndex = shot.positionIndex;
  in.start = shot.start;
  in.target = shot.target;
  in.lateralForce = shot.lateralForce;
  in.finalTarget = shot.finalTarget;
  in.flyingTime = shot.flyingTime;
  in.exitAngle = shot.exitAngle;
  in.strength = shot.strength;
  in.directShot = shot.directShot;
  in.speed = shot.speed;
  in.willHitWall = shot.willHitWall;
  in.verticalError = shot.verticalError;
  in.lateralError = shot.lateralError;
  in.lateralSign = shot.lateralSign;
  in.verticalSign = shot.verticalSign;
  in.screenInches = Rerora::Player::InputUtils::screenInches();
  in.screenToUnits = Rerora::Player::InputUtils::screenToUnits();
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
    const Rerora::GameplayManagerStateData& d = gm->GetStateData();
    in.gameType = static_cast<int32_t>(d.gameType);
    if (d.playerInputs) {
      const auto& touch = d.playerInputs->lastTouch;
      in.swipeStart = touch.startPostion;
      in.swipeEnd = touch.endPosition;
      in.swipeDuration = touch.duration;
      in.swipeLength = touch.length;
      in.swipeSpeed = touch.speed;
      in.lateralInput = touch.lateralInput;
    }
    if (d.ballBonus) {
      in.thunderBonus = d.ballBonus->thunderBonus;
      in.goldBonus = d.ballBonus->goldBonus;
    }
  }
  in.ballId = CurrentBallId();
  connection->SendShotTaken(in, matchTime, inputLag, timeMultiplier, animId);
}

void GameMatchServices::RouteMatchRequest(ServerConnection& connection, const protocol::req& request, bool isBot) {
  // A bot match's fake server hears everything as the match sends it.
  if (net::ServerConnectionServices::BotEnabled()) {
    connection.SendRequest(request, isBot, false);
    return;
  }
  switch (request.type()) {
    case protocol::req::TurnEnd:
      if (isBot) return;
      connection.SendEndTurn(request.turn_end_data().type() == protocol::turn_end::Score
                                 ? ServerConnection::EndTurnReason::Score
                                 : ServerConnection::EndTurnReason::Out,
                             false);
      return;
    case protocol::req::ShotOutcome:
      if (isBot) return;
      connection.SendShotOutcome(request.shot_outcome_data(), false);
      return;
    default:
      connection.SendRequest(request, isBot, false);
  }
}

}  // namespace freekick::app
