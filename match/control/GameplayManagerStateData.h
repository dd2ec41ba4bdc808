#pragma once
// The per-match record every match component reaches the others through.
// One per match scene, reused by every match (GameplayManager::StateData).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"
#include "match/control/MatchRandom.h"
#include "config/records/MiniGameData.h"
#include "match/control/ServerTimeStopwatch.h"
#include "match/striker/PlayerShots.h"
#include "config/records/WallPattern.h"
#include "presentation/camera/CameraSubject.h"

namespace Rerora {

struct TierData;
class GameplayManager;
class WallManager;

namespace Ball {
class BallPhysics;
class BallBonus;
}  // namespace Ball
namespace Player {
class PlayerInputs;
class PlayerAI;
}  // namespace Player
namespace Goalkeeper {
class GoalkeeperInputs;
class GoalkeeperBehaviour;
class GoalkeeperAI;
}  // namespace Goalkeeper
namespace Targets {
class TargetsManager;
}
namespace Cameras {
class CameraManager;
}
namespace Lighting {
class LightingManager;
}

class GameplayManagerStateData : public Cameras::CameraSubject {
 public:
  // A received opponent dive.
  struct PlungeData {
    int32_t animationId = 0;
    int32_t hitboxId = 0;
    engine::Vector3 target{};
    float timestamp = 0;
    engine::Vector2 deltaMovement{};
    float speed = 0;
    bool mirrored = false;
    bool ballSaved = false;
  };
  static constexpr int32_t kPlungeQueueCapacity = 4;

  GameplayManagerStateData(GameplayManager& controller, engine::GameObject* player, engine::GameObject* otherPlayer,
                           Cameras::CameraManager* cameraManager, Lighting::LightingManager* lightManager,
                           engine::Transform* fireRing, engine::Transform* goalNet,
                           std::vector<engine::Ref<Ball::BallPhysics>> playerBalls,
                           std::vector<engine::Ref<Ball::BallPhysics>> otherPlayerBalls);

  void OnStartGame(GameType type, int32_t flags, const TierData& tierData);
  void OnQuitGame();
  // The match clock reads 0 at startUnixTime (server ms) + delay seconds.
  void StartGameTimer(double startUnixTime, float delay);
  // The local ball if its object is active in the scene, else the opponent's.
  engine::Transform* GetActiveBall() const;
  void DisablePlayerModels();

  // ---- the opponent's received dives ----
  void ResetPlungeQueue();
  // Fixes the dive's start on the local match clock (a saving dive is timed to
  // meet the ball, a late one may ask for the local shot's replay) and queues
  // it. A fifth dive is dropped.
  void EnqueuePlunge(int32_t animationId, int32_t hitboxId, engine::Vector2 deltaMovement, float speed, bool mirrored,
                     engine::Vector3 target, bool ballSaved, float timestamp);
  // The head is due at match time `time` and no replay waits to start.
  bool ShouldDequeuePlunge(float time) const;
  // The head, its saving speed timed to the ball now; none when empty.
  std::optional<PlungeData> DequeuePlunge();
  // Puts the fire ring on a new spot in front of the goal.
  void PlaceFireRing();
  // A new wind; `avoidAngle` is redrawn against, `animated` moves the page's indicator.
  void SetUpWind(int32_t criteria, std::optional<int32_t> avoidAngle = std::nullopt, bool animated = false);

  bool otherPlayerActive() const { return aiEnabled || !isPractice; }

  // ---- what the match camera follows (GameplayManagerStateDataCamera.cpp) ----
  Cameras::StrikerView StrikerSetUp() const override;
  bool CameraFollowsBall() const override;
  float BallRadius() const override;
  std::optional<Cameras::FramedShot> PlayerShot() const override;
  std::optional<Cameras::FramedShot> OpponentShot() const override;
  engine::Transform* PlayerBallObject() const override;
  engine::Transform* OpponentBallObject() const override;
  std::optional<Cameras::FollowedBall> PlayerBall() const override;
  std::optional<Cameras::FollowedBall> OpponentBall() const override;
  std::optional<engine::Vector3> KeeperCenter() const override;
  std::optional<engine::Vector3> KeeperModelPosition() const override;
  engine::Transform* GoalNet() const override;
  bool LuckyShotOnGoing() const override;
  bool LuckyShotCameraRotation(engine::Transform* camera) override;

  // ---- fields, in the record's order ----
  engine::Ref<engine::Transform> fieldCenter, goalCenter;
  engine::Ref<engine::GameObject> mainCam;
  engine::Ref<engine::Transform> goalNet;
  engine::Ref<engine::Transform> fireRing;
  engine::Ref<engine::Transform> fireRingShadow;
  engine::Ref<Cameras::CameraManager> cameraManager;
  engine::Ref<Lighting::LightingManager> lightManager;
  std::vector<engine::Ref<Ball::BallPhysics>> playerBalls, otherPlayerBalls;
  engine::Ref<Player::PlayerInputs> playerInputs;
  engine::Ref<Player::PlayerShots> playerShots;
  engine::Ref<Ball::BallPhysics> ballPhysics;
  engine::Ref<Ball::BallBonus> ballBonus;
  engine::Ref<Goalkeeper::GoalkeeperInputs> goalkeeperInputs;
  engine::Ref<Goalkeeper::GoalkeeperBehaviour> goalkeeper;
  engine::Ref<Player::PlayerAI> otherPlayerAI;
  engine::Ref<Player::PlayerShots> otherPlayerShots;
  engine::Ref<Ball::BallPhysics> otherBallPhysics;
  engine::Ref<Ball::BallBonus> otherBallBonus;
  engine::Ref<Goalkeeper::GoalkeeperAI> otherGoalkeeperAI;
  engine::Ref<Goalkeeper::GoalkeeperBehaviour> otherGoalkeeper;
  engine::Ref<Targets::TargetsManager> targetsManager;
  engine::Ref<WallManager> wallManager;
  int32_t randomSeed = 0;
  MatchRandom universalRandom{0};
  GameType gameType = GameType::Targets;
  MiniGameType miniGameType = MiniGameType::TargetShoting;
  MiniGameData miniGameData;
  WallPattern wallPattern;
  bool useWall = false;
  bool useMovingWall = false;
  bool useMovingTargets = false;
  bool useSpecialMove = false;
  bool hasUsedSpecialMove = false;
  bool aiEnabled = false;
  bool isPractice = false;
  bool isSinglePlayer = false;
  ServerTimeStopwatch matchTime;
  float matchTimeOffset = 0;
  // Seconds of match time read now (the controller keeps one reading per frame).
  float MatchTimeNow() const {
    return static_cast<float>(matchTimeOffset + matchTime.ElapsedMilliseconds() * 0.001);
  }
  Player::PlayerShots::PositioningType positioningType = Player::PlayerShots::PositioningType::Normal;
  float inputLag = 0;
  float inputLagAtStart = 0;
  float timeMultiplier = 1;
  float opponentShotTimeOffset = 0, opponentShotTimeMultiplier = 1;
  bool plungeEnded = true;
  bool nextPlungeIsAuto = false;
  bool opponentPlungeIsAuto = false;
  bool useStriker = true;
  bool swipeStarted = false;
  float swipeStartTime = 0, swipeEndTime = 0, animStartTime = 0;
  int32_t swipeMode = 0;
  std::array<PlungeData, kPlungeQueueCapacity> plungeQueue{};
  int32_t plungeQueueSize = 0;
  bool otherRecivedShot = false;

  GameplayManager& controller() const { return *controller_; }

 private:
  void SetUpMiniGame();
  void HideOpponent();
  void EnableLookAts();

  GameplayManager* controller_;
};

}  // namespace Rerora
