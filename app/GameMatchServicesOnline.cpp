// The local shot as the server match sends it, and the routing of the
// match's own reports through the connection's guards.

#include "app/GameMatchServices.h"

#include <algorithm>

#include "clubs/CorvellClubChatManager.h"
#include "controller/GameManager.h"
#include "customization/BallsManager.h"
#include "match/ball/BallBonus.h"
#include "match/control/GameplayManager.h"
#include "match/control/RefereeAdditionalData.h"
#include "match/striker/PlayerInputs.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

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
  // The shot's context as its computation recorded it, for a referee.
  const Rerora::RefereeAdditionalData& context = Rerora::RefereeAdditionalData::LastRefereeAdditionalData;
  in.screenSize = context.screenSize;
  in.screenInches = context.screenInches;
  in.adjustYval = context.adjustYval;
  in.screenToUnits = context.screenToUnits;
  in.lastDestination = context.lastDestination;
  in.ballToStart = context.ballToStart;
  in.gameType = context.gameType;
  in.ballId = context.ballId;
  in.ballLevel = context.ballLevel;
  in.autoAimOffset = context.autoAimOffset;
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
    const Rerora::GameplayManagerStateData& d = gm->GetStateData();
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
  connection->SendShotTaken(in, matchTime, inputLag, timeMultiplier, animId);
}

int32_t GameMatchServices::CurrentBallLevel() {
  const BallsManager* balls = BallsManager::Get();
  const BallObj* ball = balls != nullptr ? balls->CurrentBall() : nullptr;
  // A ball not levelled yet plays with its first level's stats.
  return ball != nullptr ? std::max(ball->level, 1) : 1;
}

// The game server is gone: the club chat goes with it.
void GameMatchServices::DisconnectFromClubChat() {
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Get()) chat->DisconnectFromChat();
}

void GameMatchServices::RouteMatchRequest(ServerConnection& connection, const protocol::req& request, bool isBot) {
  // The other side's ball reports only in a bot match, to its fake server;
  // online the other device reports its own balls.
  const bool bots = net::ServerConnectionServices::BotEnabled();
  switch (request.type()) {
    case protocol::req::TurnEnd:
      // Through the connection in every match: it sets the next turn's wait by
      // how this one ended and lets one end per turn go.
      if (isBot && !bots) return;
      connection.SendEndTurn(request.turn_end_data().type() == protocol::turn_end::Score
                                 ? ServerConnection::EndTurnReason::Score
                                 : ServerConnection::EndTurnReason::Out,
                             isBot);
      return;
    case protocol::req::ShotOutcome:
      if (isBot && !bots) return;
      connection.SendShotOutcome(request.shot_outcome_data(), isBot);
      return;
    default:
      connection.SendRequest(request, isBot, false);
  }
}

}  // namespace freekick::app
