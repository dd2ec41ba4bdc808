/*
 * Packs one keeper dive into the protobuf report meant for the server. SwipeFrom supplies the
 * player's swipe, and ToGoalkeeperOutcome joins it with the dive's own values and with what the
 * record itself holds. Floats pass through NonNegative, Signed or Put on the way, so NaN and
 * infinities end up as numbers a peer can read. The shared last record is defined here too and is
 * emptied when the engine resets.
 */
#include "match/control/RefereeGoalkeeperData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "protocol/match.pb.h"

namespace Rerora {

RefereeGoalkeeperData RefereeGoalkeeperData::LastRefereeGKData;

namespace {

// The comma expression gives the registration a value, so it can run as this constant's
// initializer.
const bool kResetHook = (engine::OnEngineReset([] { RefereeGoalkeeperData::LastRefereeGKData = {}; }), true);

constexpr float kFloatMax = std::numeric_limits<float>::max();

// Times, speeds and lengths.
double NonNegative(float v) {
  // std::clamp would hand NaN back, since comparisons with it are false, so it is turned into 0
  // first.
  if (std::isnan(v)) return 0.0;
  // -2 becomes 0 and infinity becomes the largest float.
  return static_cast<double>(std::clamp(v, 0.0f, kFloatMax));
}

double Signed(float v) {
  if (std::isnan(v)) return 0.0;
  return static_cast<double>(std::clamp(v, -kFloatMax, kFloatMax));
}

void Put(protocol::vector* out, engine::Vector3 v) {
  out->set_x(Signed(v.x));
  out->set_y(Signed(v.y));
  out->set_z(Signed(v.z));
}

}  // namespace

std::optional<RefereeGoalkeeperData::Swipe> RefereeGoalkeeperData::SwipeFrom(const GameplayManagerStateData* stateData) {
  if (stateData == nullptr || !stateData->goalkeeperInputs) return std::nullopt;
  const auto& touch = stateData->goalkeeperInputs->lastTouch;
  return Swipe{touch.startPostion, touch.endPosition, touch.duration, touch.length};
}

protocol::goalkeeper_outcome RefereeGoalkeeperData::ToGoalkeeperOutcome(
    bool ballSaved, engine::Vector3 target, float time_, int32_t animationId, int32_t hitboxId,
    engine::Vector2 deltaMovement, float speed, bool mirrored, const std::string& playerId, const Swipe* swipe) const {
  (void)kResetHook;
  protocol::goalkeeper_outcome m;
  Put(m.mutable_target(), target);
  m.set_ball_saved(ballSaved);
  // The parameter time_ is the report's timestamp; the record's own member time goes out
  // separately below.
  m.set_timestamp(NonNegative(time_));
  m.set_animation_id(animationId);
  Put(m.mutable_delta_movement(), engine::Vector3{deltaMovement.x, deltaMovement.y, 0});
  m.set_speed(NonNegative(speed));
  m.set_mirrored(mirrored);
  m.set_hitbox_id(hitboxId);
  m.set_player_id(playerId);

  const Swipe none;
  // Both choices are lvalues, so s refers to the zero swipe or to the caller's and copies neither.
  const Swipe& s = (autoOrnullPlunge || swipe == nullptr) ? none : *swipe;
  Put(m.mutable_start_pos(), engine::Vector3{s.startPostion.x, s.startPostion.y, 0});
  Put(m.mutable_end_pos(), engine::Vector3{s.endPosition.x, s.endPosition.y, 0});
  m.set_duration(NonNegative(s.duration));
  m.set_length(NonNegative(s.length));

  Put(m.mutable_pt_start(), ptStart);
  Put(m.mutable_pt_end(), ptEnd);
  m.set_ball_eta(NonNegative(ballETA));
  m.set_time(NonNegative(time));
  m.set_extra_time(NonNegative(extraTime));
  m.set_last_shot_strength(NonNegative(lastShotStrength));
  Put(m.mutable_last_shot_final_target(), lastShotFinalTarget);
  m.set_last_shot_pos_index(LastShotPositionIndex);
  m.set_last_shot_trick_index(LastShotTrickIndex);
  Put(m.mutable_goalkeeper_pos(), goalKeeperPosition);
  Put(m.mutable_perfect_plunge_target(), perfectPlungeTarget);
  Put(m.mutable_local_plunge_target(), localPlungeTarget);
  Put(m.mutable_local_perfect_plunge_target(), perfectLocalPlungeTarget);
  return m;
}

}  // namespace Rerora
