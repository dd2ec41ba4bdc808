// What the match camera follows, read from the match record as it stands.

#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"

namespace Rerora {

namespace {

using R = ::Rerora::Rerora;

// Values other than Mid and Far, Near included, end in the default, so a distance newly added to
// the enum would be framed as Near without a compiler warning.
Cameras::ShotRange RangeOf(Player::PlayerShots::Distance distance) {
  switch (distance) {
    case Player::PlayerShots::Distance::Mid:
      return Cameras::ShotRange::Mid;
    case Player::PlayerShots::Distance::Far:
      return Cameras::ShotRange::Far;
    default:
      return Cameras::ShotRange::Near;
  }
}

// An empty result means the side has no shots object, which keeps that case apart from a shot that
// starts at the origin. The fields are read anew on every call, so a result kept across frames
// does not follow the shot.
std::optional<Cameras::FramedShot> Framed(const Player::PlayerShots* shots) {
  if (shots == nullptr) return std::nullopt;
  Cameras::FramedShot shot;
  shot.startPosition = shots->startPosition;
  shot.direction = shots->direction;
  // A shot without a start position reports spot 0, the same number as a position whose index is
  // 0, so callers cannot tell the two apart.
  shot.startSpot = shots->ShotStartPosition() ? shots->ShotStartPosition()->index : 0;
  shot.range = RangeOf(shots->GetCurrentDistance());
  shot.strength = shots->lastShot.strength;
  return shot;
}

std::optional<Cameras::FollowedBall> Followed(const Ball::BallPhysics* ball) {
  if (ball == nullptr) return std::nullopt;
  Cameras::FollowedBall followed;
  followed.physicsEnabled = ball->physicsEnabled;
  followed.shouldUpdateCamera = ball->shouldUpdateCamera();
  // A ball with no shots attached leaves shotStart as FollowedBall initialises it; the two flags
  // above are filled in either way.
  if (ball->shots) followed.shotStart = ball->shots->startPosition;
  return followed;
}

}  // namespace

Cameras::StrikerView GameplayManagerStateData::StrikerSetUp() const {
  Cameras::StrikerView view;
  view.penaltyKicks = gameType == GameType::PenaltyKicks;
  if (view.penaltyKicks) {
    view.distance = R::PK_cameraDistance;
    view.ballScreenY = R::PK_cameraBallScreenY;
    view.angle = R::PK_cameraAngle;
  } else {
    // The striker setting changes the distance outside penalty kicks; the penalty branch above
    // does not consult useStriker at all.
    view.distance = useStriker ? R::cameraDistanceWithStriker : R::cameraDistance;
    view.ballScreenY = R::cameraBallScreenY;
    view.angle = R::cameraAngle;
  }
  // All three conditions must hold, and the tests run left to right, so the wind flag is looked at
  // just for a target-shooting mini-game.
  view.windCloser = gameType == GameType::MiniGame && miniGameType == MiniGameType::TargetShoting && miniGameData.useWind;
  return view;
}

bool GameplayManagerStateData::CameraFollowsBall() const { return R::moveCamera; }

float GameplayManagerStateData::BallRadius() const { return R::kBallRadius; }

std::optional<Cameras::FramedShot> GameplayManagerStateData::PlayerShot() const { return Framed(playerShots.get()); }

std::optional<Cameras::FramedShot> GameplayManagerStateData::OpponentShot() const {
  return Framed(otherPlayerShots.get());
}

// The transform belongs to the ball and is lent as a raw pointer, so it must not be kept beyond
// the ball's life. Null means there is no ball.
engine::Transform* GameplayManagerStateData::PlayerBallObject() const {
  return ballPhysics ? ballPhysics->transform() : nullptr;
}

engine::Transform* GameplayManagerStateData::OpponentBallObject() const {
  return otherBallPhysics ? otherBallPhysics->transform() : nullptr;
}

std::optional<Cameras::FollowedBall> GameplayManagerStateData::PlayerBall() const { return Followed(ballPhysics.get()); }

std::optional<Cameras::FollowedBall> GameplayManagerStateData::OpponentBall() const {
  return Followed(otherBallPhysics.get());
}

std::optional<engine::Vector3> GameplayManagerStateData::KeeperCenter() const {
  if (!goalkeeper) return std::nullopt;
  return goalkeeper->GKCenter();
}

// The keeper is tested before its graphics because the second test dereferences the first. A
// keeper whose model is absent still answers KeeperCenter, so the two can differ in whether they
// hold a value.
std::optional<engine::Vector3> GameplayManagerStateData::KeeperModelPosition() const {
  if (!goalkeeper || !goalkeeper->GKGraphics) return std::nullopt;
  return goalkeeper->GKGraphics->transform()->position();
}

engine::Transform* GameplayManagerStateData::GoalNet() const { return goalNet.get(); }

// This answer, like the rotation below, comes from the match services and not from the fields of
// the record.
bool GameplayManagerStateData::LuckyShotOnGoing() const { return GameplayManager::Services().LuckyShotShotOnGoing(); }

bool GameplayManagerStateData::LuckyShotCameraRotation(engine::Transform* camera) {
  return GameplayManager::Services().LuckyShotCameraRotation(camera);
}

}  // namespace Rerora
