#pragma once
// The match's fixed numbers, the kick animation tables and the small
// conversions between the protocol's values and the game's own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "config/records/GameTypes.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/striker/PlayerShots.h"
#include "match/targets/MatchTarget.h"

namespace engine {
class Camera;
class Renderer;
class Transform;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace engine

namespace Rerora {

class Rerora {
 public:
  // ---- ball and goal ----
  static constexpr float kBallRadius = 0.126f;
  static constexpr float kBallSqrRadius = kBallRadius * kBallRadius;
  static constexpr float kInvSqrBallRadius = 1.0f / (kBallRadius * kBallRadius);
  static constexpr float kBallMass = 0.45f;
  static constexpr float kBallInvMass = 1.0f / kBallMass;
  static constexpr float kBallInertia = 2.0f / 5.0f * kBallMass * kBallRadius * kBallRadius;
  static constexpr float kGoalWidth = 7.32f;
  static constexpr float kGoalHeight = 2.44f;
  // The ball integrator's step; deliberately not exactly 1/60.
  static constexpr float kTimestep = 0.0166666f;

  // ---- kick animations ----
  static constexpr float kKickEndAnimationTime = 0.233f;
  static constexpr float kKickStartAnimationTime = 0.467f;
  static constexpr float kTrickKickAnimationTime = 1.23f;
  static constexpr float kKickAnimationTime = 0.7f;
  static constexpr float kTrickKickAnimationPenaltyTime = 1.23f;
  static constexpr float kKickAnimationPenaltyTime = 1.02f;
  static constexpr float kGoalkeeperPlaneOffset = 0.4f;

  // ---- lag alignment ----
  static constexpr float kStrikerSRInputLagMin = 0.0f;
  static constexpr float kStrikerSRInputLagMax = 2.0f;
  static constexpr float kStrikerFKInputLagMin = 0.08f;
  static constexpr float kStrikerFKInputLagMax = 2.0f;
  static constexpr float kLagMaxExtraFlyingTime = 0.16f;
  static constexpr float kLagMinForReplay = 0.4f;
  static constexpr float kLagMinForShotReplay = 0.4f;
  static constexpr float kLagMaxTimeMultiplier = 1.25f;
  static constexpr float kLagMaxAnimTimeMultiplier = 1.15f;

  // ---- defensive wall ----
  static constexpr float kWallDistNear = 5.8f;
  static constexpr float kWallDistMid = 5.5f;
  static constexpr float kWallDistFar = 5.5f;
  static constexpr float kWallLatOffsetNear = 0.8f;
  static constexpr float kWallLatOffsetMid = 0.8f;
  static constexpr float kWallLatOffsetFar = 0.8f;
  static constexpr float kWallLatOffsetGK = 0.9f;
  static constexpr float kWallDistGK = 7.0f;

  using AISkillLevel = ::Rerora::AISkillLevel;
  // "very_easy" .. "ultra_hard"; a level outside 0 to 5 is named "medium".
  static const char* AISkillLevelName(AISkillLevel level);
  // The level of a difficulty text; any other text, or none, is medium.
  static AISkillLevel AISkillLevelFromName(const std::string& name);
  // A level outside 0 to 5 (a server value) plays as medium.
  static AISkillLevel ValidSkillLevel(AISkillLevel level);
  enum class WindDirectionCriteria : int32_t { All = 0, NoUpwards = 1, NoDiagonals = 2 };
  enum class specialMoves : int32_t {
    weak_shot = 0,
    strong_shot = 1,
    stop_fake = 2,
    left_right = 3,
    rabona = 4,
    look_feint = 5,
    panenka = 6,
  };
  enum class ShootPosition : int32_t { left = 0, right = 1 };

  struct FireModeConfiguration {
    int32_t extraPoints = 0;
    int32_t startProgress = 0;
    float decreaseMultiplier = 1.0f;
  };

  struct ShotAnim {
    ShotAnim(specialMoves specialMove, std::string name, float impactTime, float maxAnimSpeedMult, float extraMinSpeed,
             float extraMaxSpeed, float lateralMult, float extraAngle, float lateralErrorMult, float verticalErrorMult,
             bool lookAtTarget, bool fakeLook, float animationSpeed);

    std::string name;
    float impactTime;
    float maxAnimSpeedMult;
    float extraMinSpeed;
    float extraMaxSpeed;
    float lateralMult;
    float extraAngle;
    float lateralErrorMult;
    float verticalErrorMult;
    float animationSpeed;
    bool fakeLook;
    bool lookAtTarget;
    specialMoves specialMove;
  };

  // ---- settings, fixed from start-up (two are replaced from outside, see below) ----
  static inline float lateralInputPower = 100;
  static inline float touchCorrectionFactor = 0;
  static inline float shotAngleTargetOffset = 2;
  static inline float shotMaxAngleErrorNear = 4;
  static inline float shotMaxAngleErrorMid = 4;
  static inline float shotMaxAngleErrorFar = 4;
  static inline float shotPerfectHeight = 1;
  static inline float shotMaxHeightNear = 3.8f;
  static inline float shotMaxHeightMid = 4.1f;
  static inline float shotMaxHeightFar = 4.3f;
  static inline float shotMaxLateralForce = 20;
  static inline float shotMaxStrengthError = 0;
  static inline float shotMaxLateralInput = 50;
  static inline bool moveCamera = true;
  static inline float cameraDistance = 3.3f;
  static inline float cameraDistanceWithStriker = 3.7f;
  static inline float cameraBallScreenY = 0.6f;
  static inline float cameraAngle = 8;
  static inline float PK_cameraDistance = 3.7f;
  static inline float PK_cameraBallScreenY = 0.6f;
  static inline float PK_cameraAngle = 8;
  static inline float directShotSlowdown = 0.11f;
  static inline float directShotParabolaStrength = 0.75f;
  static inline float directShotGravityMultiplier = 4;
  static inline int32_t hitsToMoveNear = 6;
  static inline int32_t hitsToMoveMid = 6;
  static inline int32_t hitsToMoveDiastInWallMode = 3;
  // Replaced by the configuration's "targetWindowTime".
  static inline float targetWindowTime = 1;
  static inline const std::string shotPos = "shot_pos";
  static inline int32_t innerTargetThunderAmount = 30;
  static inline int32_t outerTargetThunderAmount = 20;
  // Replaced by game_starting's fireball_decrease_multiplier in a target race.
  static inline float comboDiminishingMultiplyer = 3;
  static inline int32_t baseFireballPointsToAdd = 2;

  static inline const std::array<engine::Vector2, 6> windDirections = {
      engine::Vector2{0.5f, 0.0f},  engine::Vector2{-0.5f, 0.0f},  engine::Vector2{0.5f, 0.15f},
      engine::Vector2{-0.5f, 0.15f}, engine::Vector2{0.5f, -0.15f}, engine::Vector2{-0.5f, -0.15f}};
  static inline const std::array<int32_t, 6> windDirectionAngles = {180, 0, 30, -30, 150, 210};
  static inline const std::array<int32_t, 4> windDirectionAnglesNoUpwards = {180, 0, 30, -210};
  static inline const std::array<int32_t, 2> windDirectionAnglesNoDiagonals = {180, 0};

  static const std::array<FireModeConfiguration, 5> fireModeConfigs;
  static const std::array<ShotAnim, 3> shotAnimations;
  static const std::array<ShotAnim, 6> shotAnimationsPenalty;

  // The fire-level entry for a zero-based index. The level reaches us from
  // the ball's data, so an index outside the table is logged and gives entry 0.
  static FireModeConfiguration GetFireModeConfig(int32_t index);
  // A kick animation row by id; none (logged) when the id is outside the table.
  static std::optional<ShotAnim> GetShotAnim(int32_t id, bool penalty);

  // A wind angle in degrees from the criteria's list, drawn from the engine's
  // shared generator; with `avoidLastValue`, redrawn up to nine times while
  // it repeats that value.
  static int32_t GetRandomWindDirection(WindDirectionCriteria criteria, std::optional<int32_t> avoidLastValue);

  // The renderer's world bounds lie inside or cross the camera's frustum.
  static bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);

  // Legacy animations under `node` (itself first, then children in order)
  // are rewound when their enabled state changes, and take `active`.
  static void ToggleAllChildrenAnim(engine::Transform* node, bool active);

  // Shows or hides an opacity group: its opacity (and, on a button, its taps)
  // and the animations under it change only when it is not already so, or on
  // `force`; its blocking of touches always follows `active`.
  static void ToggleCanvasGroup(engine::ui::CanvasGroup* group, bool active, bool force);

  // ---- protocol values ----
  // Protocol vectors have x(), y(), z() doubles; positions x() and y().
  template <class V>
  static engine::Vector3 ToVector3(const V& v) {
    return engine::Vector3{static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
  }
  template <class V>
    requires requires(const V& v) { v.z(); }
  static engine::Vector3 ToVector2(const V& v) {
    return engine::Vector3{static_cast<float>(v.x()), static_cast<float>(v.y()), 0.0f};
  }
  template <class P>
    requires(!requires(const P& p) { p.z(); })
  static engine::Vector2 ToVector2(const P& p) {
    return engine::Vector2{static_cast<float>(p.x()), static_cast<float>(p.y())};
  }

  // target::type_enum (wire value) -> TargetType.
  static Targets::TargetType ConvertTargetType(int32_t targetType);
  // shot_outcome::target_type_enum (wire value) -> TargetType.
  static Targets::TargetType ConvertOutcomeTargetType(int32_t outcomeTargetType);
  // shot_outcome::target_part_enum (wire value) -> TargetPart.
  static Targets::TargetPart ConvertTargetPart(int32_t outcomeTargetPart);
  // -> target::class_enum wire value (Fix 0, Placeable 1, Movable 2).
  static int32_t ConvertServerTargetClass(const Targets::ITarget& target);
  // -> target::type_enum wire value.
  static int32_t ConvertServerTargetType(Targets::TargetType type);
  // shot_taken::distance_enum (wire value) <-> Distance.
  static Player::PlayerShots::Distance ConvertDistance(int32_t distance);
  static int32_t ConvertServerDistance(Player::PlayerShots::Distance distance);
};

}  // namespace Rerora
