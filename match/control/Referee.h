#pragma once
// The referee re-check: from the inputs a device recorded alone, recompute
// where a shot would have gone or whether a keeper's dive would have saved
// it, and answer the server with referee_response. Requests carry server
// values that index tables (ball level, kick animation, ball id): one out of
// range, or a number that is not finite, gets no answer (logged).

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Manager.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/control/GameplayTypes.h"
#include "match/striker/PlayerShots.h"
#include "protocol/match.pb.h"
#include "protocol/referee.pb.h"

namespace engine {
class Transform;
}

namespace Rerora {

struct RefereeMessage {
  int32_t animationId = 0;
  engine::Vector2 startPostion{}, endPosition{};
  float duration = 0, length = 0, speed = 0, lateralInput = 0;
  engine::Vector2 screenSize{};
  float screenInches = 0, adjustYval = 0, screenToUnits = 0;
  engine::Vector3 lastDestination{}, shootStartPos{}, ballStartPosition{};
  Player::PlayerShots::Distance distance = Player::PlayerShots::Distance::Near;
  int32_t positionIndex = 0;
  GameType gameType = GameType::Targets;
  engine::Vector2 ballToStart{};
  int32_t ballId = 0, ballLevel = 0;
  engine::Vector3 autoAimOffset{};
  int32_t ballAccuracy = 1, ballPower = 1, ballCurve = 1;
  engine::Plane fieldPlane, ballPlane, goalPlane;
  float lateralError = 0, verticalError = 0;
  int32_t lateralSign = 0, verticalSign = 0;
  int32_t playerLevel = 0;
};

struct RefereeMessageGoalkeeper {
  engine::Vector2 startPostion{}, endPosition{};
  float duration = 0, length = 0;
  engine::Vector3 ptStart{}, ptEnd{};
  int32_t glovesSkill = 0;
  float ballETA = 0, time = 0, extraTime = 0;
  int32_t opponentPowerSkill = 0;
  float lastShotStrength = 0;
  engine::Vector3 lastShotFinalTarget{};
  int32_t LastShotPositionIndex = 0, LastShotTrickIndex = 0;
  engine::Vector3 goalKeeperPosition{}, perfectPlungeTarget{};
  // Of the embedded outcome: local_plunge_target and local_perfect_plunge_target.
  engine::Vector3 localPlungeTarget{}, localPerfectPlungeTarget{};
  int32_t playerLevel = 0;
};

class Referee : public Manager<Referee> {
 public:
  static constexpr float kPlungeLengthMultiplier = 3.6f;

  void OnRefereeRequest(const protocol::referee_request& refereeRequestData);
  void OnrefereeGoalkeeperRequest(const protocol::referee_request_goalkeeper& refereeRequestData);

  // None (logged) when the request cannot be rebuilt.
  std::optional<RefereeMessage> BuildMessage(const protocol::referee_request& request,
                                             const engine::Transform* goalCenter,
                                             const engine::Transform* fieldCenter) const;
  static std::optional<RefereeMessageGoalkeeper> BuildMessage(const protocol::referee_request_goalkeeper& request);

  // The recomputed final target; none when the shot's height cannot be computed.
  std::optional<engine::Vector3> SimulateComputeShotData(const RefereeMessage& message,
                                                         const engine::Transform& goalCenter);
  static void clampDirection(const RefereeMessage& message, const engine::Transform& goalCenter,
                             engine::Vector3& finalDir, float& distanceMin, float& distanceMax);
  // -1 when it cannot be computed.
  static float GetShotHeight(const RefereeMessage& message, Player::PlayerShots::Distance distanceType,
                             float touchLength);
  // The save verdict; the quick one of an automatic dive goes to `quick` first.
  bool simulategoalkeeper(const RefereeMessageGoalkeeper& message, std::optional<bool>* quick = nullptr);
  static bool ShotIsVeryOut(engine::Vector3 finalTarget) {
    return finalTarget.y > 2.33f || std::abs(finalTarget.x) > 3.79f;
  }
};

}  // namespace Rerora
