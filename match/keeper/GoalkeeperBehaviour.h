#pragma once
// One goalkeeper of the match: placed in front of the goal for each shot, it
// learns when and where the ball will cross its plane, dives (from the
// player's swipe, by itself, for the bot, as a dive received from the other
// device, or in the tutorial) and, on every physics step of a dive, decides
// whether the dive meets the ball and deflects it. A save is decided when the
// dive starts; the ball is deflected when it reaches a plane just in front of
// the keeper.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/control/MatchRandom.h"
#include "match/keeper/GoalkeeperAnimation.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/keeper/KeeperAnim.h"
#include "match/striker/PlayerShots.h"

class AnimatorHandler;

namespace Rerora {
class GameplayManager;
class GameplayManagerStateData;
namespace Ball {
class BallPhysics;
}
}  // namespace Rerora

namespace Rerora::Goalkeeper {

class GoalkeeperBehaviour : public engine::MonoBehaviour {
 public:
  // One dive candidate.
  struct AnimData {
    GoalkeeperAnimation* anim = nullptr;
    engine::Vector2 deltaMovement{};
    engine::Vector2 deltaMovementFull{};
    float speed = 1;
    bool mirrored = false;
    // How far the dive's main pose passes from the target (0 for a perfect one).
    float distanceFromMain = 0;
    int32_t hitboxId = -1;
  };
  static constexpr int32_t kMaxCandidates = 16;

  // The dive reaches from 1.2 m above the keeper, the swipe's length times this.
  static constexpr float kPlungeLengthMultiplier = 3.6f;
  static constexpr float kLargestFloat = 3.4028235e38f;

  // ---- scene data ----
  // Centre of the keeper plane; placed for every shot.
  engine::Ref<engine::Transform> GKPlaneCenter;
  // The keeper model; it carries the animator handler.
  engine::Ref<engine::GameObject> GKGraphics;
  // data/keeper/<name>.json: fills animations and newAnimations at creation.
  std::string catalogue = "dives";
  std::vector<GoalkeeperAnimation> animations;
  std::vector<KeeperAnim> newAnimations;

  // ---- state ----
  int32_t glovesSkill = 1;
  engine::Plane GKPlane;
  // Parallel to GKPlane, where the save is applied to the ball.
  engine::Plane GKPlaneShadow;
  engine::Ref<AnimatorHandler> animatorHandler;
  bool hasSendedPlunge = false;
  engine::Vector3 plungeTarget{};
  int32_t plungeAnimationId = -1;
  int32_t plungeHitboxId = -1;
  // Game-clock time at which the ball reaches the keeper.
  float ballETA = 0;
  engine::Vector2 plungeDeltaMovement{};
  float plungeSpeed = 1;
  bool plungeMirrored = false;
  // Extra time a dipping shot takes from the keeper plane to where it can be saved.
  float extraTime = 0;
  engine::Vector3 backDisplace{};
  // Where the ball can be met (differs from perfectPlungeTarget for dipping shots).
  engine::Vector3 perfectPlungeTargetInPlane{};
  bool strikerHasShot = false;
  bool willBlock = false;
  bool tooSoon = false;
  bool wasWalidSwipe = false;
  bool validSwipe = false;
  // Signed steepness of the last swipe, degrees.
  float lastTouchAngle = 0;
  // Where the ball crosses the keeper plane.
  engine::Vector3 perfectPlungeTarget{};
  // Seconds from the shot's launch to the ball's crossing of the keeper plane.
  float gkPlaneBallIntersectTime = 0;
  bool willBeGoal = false;
  int32_t randomIdleId = 0;
  // This keeper's own generator, seeded with the match seed.
  MatchRandom rng{0};

  std::array<AnimData, kMaxCandidates> perfectAnimations{}, willBlockAnimations{}, validAnimations{};
  int32_t perfectAnimsCount = 0, willBlockAnimsCount = 0, validAnimsCount = 0;

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  void OnStartGame(GameplayManagerStateData& data);
  void OnRollback(float offset) { ballETA += offset; }
  void ResetParams() { willBlock = wasWalidSwipe = validSwipe = false; }

  // Places the keeper for the next shot; a replay keeps the idle of the first showing.
  void PrepareNewShot(GameplayManagerStateData& data, bool isReplay);
  // The striker launched `shot` on `ball`, whose flight starts `delay` seconds from now.
  void OnShot(GameplayManagerStateData& stateData, const Player::PlayerShots::ShotData& shot, Ball::BallPhysics& ball,
              float delay);
  // The local player's dive from the last keeper swipe, and its report.
  void Plunge(GameplayManagerStateData& data);
  // True when the keeper dived by itself.
  bool CheckAutoPlunge(GameplayManager& gameplaymanager, GameplayManagerStateData& data);
  // Reports that no dive was made for this shot.
  void sendNullPlunge(GameplayManager& gameplaymanager, GameplayManagerStateData& data);
  void computePlungeTargetAi(bool shouldCatch, engine::Vector3 target);
  void PlungeAi(GameplayManagerStateData& data);
  // The opponent's dive as received; the hit box id is not used.
  void PlungeMP(GameplayManagerStateData& data, int32_t animationId, int32_t hitboxId, engine::Vector2 deltaMovement,
                float speed, bool mirrored, bool ballSaved, engine::Vector3 target);
  // A dive that always saves.
  void PlungeTutorial(GameplayManagerStateData& data);
  // The save check of a physics step; true once the dive is over.
  bool CheckPlunge(Ball::BallPhysics& ball);

  // ---- the swipe turned into a dive ----
  void computePlungeTarget(GameplayManagerStateData& data, const GoalkeeperInputs::TouchData& touchData);
  bool ShotIsVeryOut(const Player::PlayerShots::ShotData& shotData, bool forAnalytics, float plungeTargetX) const;

  // ---- the dive's animation ----
  // Chooses, plays and records the dive for plungeTarget.
  void startPlunge(GameplayManagerStateData& data, bool isABot, bool isTutorial);
  // The frame model's displacement for that dive and hit box; (0, 0) without one.
  engine::Vector2 CalculateNewDisplacement(int32_t animId, int32_t hitboxId);
  // Positive when x ranks before y.
  virtual int32_t Compare(const AnimData& x, const AnimData& y) const;
  static int32_t getDisplacementsPoints(const AnimData& data, const GoalkeeperAnimation& currentAnim);
  static int32_t getSpeedPoints(const AnimData& data, const GoalkeeperAnimation& currentAnim);
  static int32_t Score(const AnimData& data);

  bool isPlayerGK() const { return CompareTag("Player"); }
  engine::Vector3 GKCenter() const { return GKPlaneCenter ? GKPlaneCenter->position() : engine::Vector3{}; }

 private:
  // Each dive learns its clip's length from the model's animator.
  void InitializeDives();
  engine::Routine ChangeIdleAnim(std::string anim, float animSpeed, float endTime);
  bool ReportCondition(const GameplayManagerStateData& data) const;
  // The report's time for this dive: the match clock for a save, else seconds
  // since the opponent's shot began.
  float ReportTime(GameplayManagerStateData& data, bool ballSaved) const;
  // `withSwipe`: the report carries the player's swipe.
  void Report(GameplayManagerStateData& data, bool ballSaved, float time, bool withSwipe);
  void NewAutoRefereeRecord(GameplayManagerStateData& data);
  // A save needs an animation to carry it: without one nobody saves, on
  // either device.
  void DropSaveWithoutAnimation();
  engine::Transform* Graphics() const { return GKGraphics ? GKGraphics->transform() : transform(); }
  engine::Vector3 ToGraphics(engine::Vector3 world) const { return Graphics()->InverseTransformPoint(world); }

  GameplayManagerStateData* stateData_ = nullptr;
};

}  // namespace Rerora::Goalkeeper
