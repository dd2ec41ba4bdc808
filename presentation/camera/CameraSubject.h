#pragma once
// What the match camera follows, as the match hands it over
// (CameraManager::Init): the kind of match, the two shots and balls, the
// keeper, the goal net and the lucky shot. Every call reads the match as it
// stands at that moment.

#include <cstdint>
#include <optional>

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Rerora::Cameras {

// How far a shot starts from the goal.
enum class ShotRange : int32_t { Near = 0, Mid = 1, Far = 2 };

// The striker's view for the kind of match being played.
struct StrikerView {
  // A duel of free kicks frames the shot with the free-kicks set.
  bool penaltyKicks = false;
  // The rig: distance behind the ball, the ball's height on the screen, the angle down.
  float distance = 0, ballScreenY = 0, angle = 0;
  // The targets mini-game with wind draws the rig a little closer.
  bool windCloser = false;
};

// A shot as the camera frames it.
struct FramedShot {
  engine::Vector3 startPosition{};
  engine::Vector3 direction{};
  // The index of the spot the shot starts from; 0 without one.
  int32_t startSpot = 0;
  ShotRange range = ShotRange::Near;
  // The strength of the last shot.
  float strength = 0;
};

// A ball's state as the camera follows it.
struct FollowedBall {
  bool physicsEnabled = false;
  bool shouldUpdateCamera = false;
  // Where its own shot starts; none without a shot.
  std::optional<engine::Vector3> shotStart;
};

class CameraSubject {
 public:
  virtual ~CameraSubject() = default;

  virtual StrikerView StrikerSetUp() const = 0;
  // Whether the camera moves with the ball at all (a tuning switch).
  virtual bool CameraFollowsBall() const = 0;
  virtual float BallRadius() const = 0;

  // The local player's shot and the opponent's; none without a striker.
  virtual std::optional<FramedShot> PlayerShot() const = 0;
  virtual std::optional<FramedShot> OpponentShot() const = 0;
  // The balls' objects and states; none without a ball.
  virtual engine::Transform* PlayerBallObject() const = 0;
  virtual engine::Transform* OpponentBallObject() const = 0;
  virtual std::optional<FollowedBall> PlayerBall() const = 0;
  virtual std::optional<FollowedBall> OpponentBall() const = 0;

  // The local keeper's centre and where its model stands; none without them.
  virtual std::optional<engine::Vector3> KeeperCenter() const = 0;
  virtual std::optional<engine::Vector3> KeeperModelPosition() const = 0;
  virtual engine::Transform* GoalNet() const = 0;

  virtual bool LuckyShotOnGoing() const = 0;
  // Turns the camera for the lucky shot; false: the camera holds its place on
  // the next frame.
  virtual bool LuckyShotCameraRotation(engine::Transform* camera) = 0;
};

}  // namespace Rerora::Cameras
