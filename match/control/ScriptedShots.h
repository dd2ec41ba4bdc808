#pragma once
// Shared by the match tests: the messages another device would send for a
// shot and a dive, and the services that keep what this device sends.

#include <optional>
#include <string>
#include <vector>

#include "match/control/GameplayManager.h"
#include "match/control/RefereeGoalkeeperData.h"
#include "match/control/Rerora.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "protocol/match.pb.h"

namespace match_test {

inline void PutVector(protocol::vector* v, engine::Vector3 p) {
  v->set_x(p.x);
  v->set_y(p.y);
  v->set_z(p.z);
}

// What the shooter's device puts on the wire for its shot.
inline protocol::shot_taken ShotTakenMessage(const Rerora::Player::PlayerShots::ShotData& s, double timestamp,
                                             double inputLag, double timeMultiplier, int32_t animationId) {
  protocol::shot_taken m;
  m.set_player_id("shooter");
  m.set_shot_id(0);
  PutVector(m.mutable_start(), s.start);
  PutVector(m.mutable_target(), s.target);
  PutVector(m.mutable_final_target(), s.finalTarget);
  PutVector(m.mutable_lateral_force(), s.lateralForce);
  m.set_flyingtime(s.flyingTime);
  m.set_exitangle(s.exitAngle);
  m.set_strength(s.strength);
  m.set_directshot(s.directShot);
  m.set_timestamp(timestamp);
  m.set_input_lag(inputLag);
  m.set_time_multiplier(timeMultiplier);
  m.set_position_index(s.positionIndex);
  m.set_distance(static_cast<protocol::shot_taken::distance_enum>(Rerora::Rerora::ConvertServerDistance(s.distance)));
  m.set_animation_id(animationId);
  m.set_speed(s.speed);
  m.set_compute_hit_wall(s.willHitWall);
  return m;
}

// A plain shot from the opponent striker's spot to `finalTarget` (no curve,
// arriving at the top of its arc).
inline Rerora::Player::PlayerShots::ShotData ShotFromOpponentSpot(const Rerora::GameplayManagerStateData& data,
                                                                  engine::Vector3 finalTarget, float flyingTime,
                                                                  float strength) {
  const Rerora::Player::PlayerShots& shots = *data.otherPlayerShots;
  Rerora::Player::PlayerShots::ShotData s;
  s.distance = shots.GetCurrentDistance();
  s.positionIndex = shots.ShotStartPosition() ? shots.ShotStartPosition()->index : 0;
  s.start = shots.startPosition + engine::Vector3{0, Rerora::Rerora::kBallRadius, 0};
  s.target = s.finalTarget = finalTarget;
  s.flyingTime = flyingTime;
  s.exitAngle = 0;
  s.strength = strength;
  s.speed = 80;
  s.willHitWall = -1;
  return s;
}

// The dive reports this device sends, as the connection would build them.
struct SentDive {
  bool ballSaved = false;
  engine::Vector3 target{};
  float time = 0;
  int32_t animationId = 0;
  bool withSwipe = false;
  protocol::goalkeeper_outcome message;
};

inline protocol::goalkeeper_outcome DiveMessage(bool ballSaved, engine::Vector3 target, float time, int32_t animationId,
                                                int32_t hitboxId, engine::Vector2 deltaMovement, float speed,
                                                bool mirrored, const Rerora::GameplayManagerStateData* stateData) {
  const auto swipe = Rerora::RefereeGoalkeeperData::SwipeFrom(stateData);
  return Rerora::RefereeGoalkeeperData::LastRefereeGKData.ToGoalkeeperOutcome(
      ballSaved, target, time, animationId, hitboxId, deltaMovement, speed, mirrored, "keeper",
      swipe ? &*swipe : nullptr);
}

}  // namespace match_test
