#pragma once
// What the keeper's device keeps of its last dive so that the server can ask
// for the save to be checked again: the swipe on the keeper plane, the
// timing and the shot it faced. The dive report carries it in
// goalkeeper_outcome.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace protocol {
class goalkeeper_outcome;
}

namespace Rerora {

class GameplayManagerStateData;

class RefereeGoalkeeperData {
 public:
  engine::Vector3 ptStart{};
  engine::Vector3 ptEnd{};
  float ballETA = 0;
  float time = 0;
  float extraTime = 0;
  float lastShotStrength = 0;
  engine::Vector3 lastShotFinalTarget{};
  int32_t LastShotPositionIndex = 0;
  int32_t LastShotTrickIndex = 0;
  engine::Vector3 goalKeeperPosition{};
  engine::Vector3 perfectPlungeTarget{};
  engine::Vector3 localPlungeTarget{};
  engine::Vector3 perfectLocalPlungeTarget{};
  // The dive was automatic, or there was none: no swipe goes with it.
  bool autoOrnullPlunge = false;

  // The record of the last dive (empty until a dive fills it); reset with the engine.
  static RefereeGoalkeeperData LastRefereeGKData;

  // The swipe the report carries, in screen pixels and seconds.
  struct Swipe {
    engine::Vector2 startPostion{};
    engine::Vector2 endPosition{};
    float duration = 0;
    float length = 0;
  };

  // The local keeper input's last swipe; none without a record to take it from.
  static std::optional<Swipe> SwipeFrom(const GameplayManagerStateData* stateData);

  // The dive report built from one dive and this record. Numbers that must not
  // be negative are clamped to 0 and the largest float; positions keep their
  // sign; nothing non-finite goes out. The swipe is zero when the record is
  // marked automatic or `swipe` is null.
  protocol::goalkeeper_outcome ToGoalkeeperOutcome(bool ballSaved, engine::Vector3 target, float time,
                                                   int32_t animationId, int32_t hitboxId,
                                                   engine::Vector2 deltaMovement, float speed, bool mirrored,
                                                   const std::string& playerId, const Swipe* swipe) const;
};

}  // namespace Rerora
