/*
 * Outgoing methods fill a protocol request from local match data and pass it to SendRequest.
 * Incoming ones hand the message to callbacks in the services table, most of them tested before
 * the call, so an unset one is skipped. Between messages the connection keeps the match-ended
 * flag, the current wall, the round-trip times and the id of the player the referee is judging.
 * Walls are first stored and then shown by a separate setup call, and a referee answer relies on
 * the request that came before it.
 */
#include "net/ServerConnection.h"

// A shot between the two devices: the kick animation's start, the shot record
// the other device replays and the referee recomputes, the keeper's dive both
// ways, the lucky ball, each shot's outcome both ways, the walls and targets
// both devices must show alike, and the referee's answers.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

constexpr int32_t kTargetRace = 1;
constexpr int32_t kPenaltykick = 2;
// Doubles as the position that means "no wall": 0, 1 and 2 are real places, 3 is none.
constexpr int32_t kWallCount = 3;

// Without a callback this gives -1, which equals none of the gameplay constants, so every
// comparison with one of them is false.
int32_t CurrentGameplay() { return S::currentGameplay ? S::currentGameplay() : -1; }

std::string OwnId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

// Server time in milliseconds, the unit of the extra-time start it is compared with; 0 while there
// is no player data.
double ServerNowMs() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->currentServerUnixTimestamp() : 0;
}

double Clamped(float value) { return ServerConnection::FloatToDoublePBClamped(value, 0); }

}  // namespace

// ---------------------------------------------------------------- the shot

protocol::vector ServerConnection::GetPBVector(engine::Vector3 data) {
  protocol::vector v;
  v.set_x(ConvertFloatToDouble(data.x));
  v.set_y(ConvertFloatToDouble(data.y));
  v.set_z(ConvertFloatToDouble(data.z));
  return v;
}

// The z component is filled with 0, so screen positions travel in the same message type as world
// positions.
protocol::vector ServerConnection::GetPBVector(engine::Vector2 data) {
  return GetPBVector(engine::Vector3{data.x, data.y, 0});
}

// Plain widening casts, exact for every float. It does no checking of its own:
// SendRefereeResponse, which uses it, rejects non-finite components first.
protocol::vector ServerConnection::ConvertVectorForPB(engine::Vector3 data) {
  protocol::vector v;
  v.set_x(static_cast<double>(data.x));
  v.set_y(static_cast<double>(data.y));
  v.set_z(static_cast<double>(data.z));
  return v;
}

void ServerConnection::SendStartShotAnimation() {
  if (!IsMultiplayerMatchPlaying()) return;
  req r;
  r.set_type(req::ShotAnim);
  r.set_rtt_data(static_cast<double>(lastRTT_Raw_));
  SendRequest(r, false, false);
}

// Dropped without notice to the caller when no multiplayer match is playing or the time has
// expired. World vectors go through GetPBVector, basic flight values are cast directly, and the
// swipe and aiming measurements go through Clamped with 0 as the fallback argument.
void ServerConnection::SendShotTaken(const ShotTakenInput& d, float time, float inputLag, float timeMultiplier,
                                     int32_t animId) {
  if (!IsMultiplayerMatchPlaying() || IsTimeExpired()) return;
  req r;
  r.set_type(req::ShotTaken);
  protocol::shot_taken& s = *r.mutable_shot_taken_data();
  s.set_player_id(OwnId());
  s.set_shot_id(0);
  *s.mutable_start() = GetPBVector(d.start);
  *s.mutable_target() = GetPBVector(d.target);
  *s.mutable_final_target() = GetPBVector(d.finalTarget);
  *s.mutable_lateral_force() = GetPBVector(d.lateralForce);
  s.set_flyingtime(static_cast<double>(d.flyingTime));
  s.set_exitangle(static_cast<double>(d.exitAngle));
  s.set_strength(static_cast<double>(d.strength));
  s.set_directshot(d.directShot);
  s.set_timestamp(static_cast<double>(time));
  s.set_input_lag(static_cast<double>(inputLag));
  s.set_time_multiplier(static_cast<double>(timeMultiplier));
  s.set_position_index(d.positionIndex);
  // Far and Mid travel as they are; every other band as Near.
  s.set_distance(d.distance == 2 ? protocol::shot_taken::Far
                                 : d.distance == 1 ? protocol::shot_taken::Mid : protocol::shot_taken::Near);
  s.set_fireball_active(d.thunderBonus);
  s.set_luckyball_active(d.goldBonus);
  s.set_animation_id(animId);
  s.set_speed(d.speed);
  s.set_compute_hit_wall(d.willHitWall);
  *s.mutable_input_start_pos() = GetPBVector(d.swipeStart);
  *s.mutable_input_end_pos() = GetPBVector(d.swipeEnd);
  s.set_input_duration(Clamped(d.swipeDuration));
  s.set_input_length(Clamped(d.swipeLength));
  s.set_input_speed(Clamped(d.swipeSpeed));
  s.set_lateral_input(Clamped(d.lateralInput));
  *s.mutable_screen_size() = GetPBVector(d.screenSize);
  s.set_screen_inches(Clamped(d.screenInches));
  s.set_adjust_y_val(Clamped(d.adjustYval));
  s.set_screen_to_units(Clamped(d.screenToUnits));
  *s.mutable_last_destination() = GetPBVector(d.lastDestination);
  s.set_game_type(d.gameType);
  s.set_ball_id(d.ballId);
  s.set_ball_level(d.ballLevel);
  *s.mutable_auto_aim_offset() = GetPBVector(d.autoAimOffset);
  *s.mutable_myresult() = GetPBVector(d.finalTarget);
  s.set_lateral_error(Clamped(d.lateralError));
  s.set_vertical_error(Clamped(d.verticalError));
  s.set_lateral_sign(d.lateralSign);
  s.set_vertical_sign(d.verticalSign);
  *s.mutable_ball_to_start() = GetPBVector(d.ballToStart);
  // The raw last round trip is sent, not a smoothed one; the receiver does its own smoothing in
  // OpponentShotOutcome.
  r.set_rtt_data(static_cast<double>(lastRTT_Raw_));
  SendRequest(r, false, false);
}

void ServerConnection::OpponentShot(const protocol::shot_taken& data) {
  if (S::opponentShot) S::opponentShot(data);
}

// Unlike the shot senders, this has no check that a match is playing, so the decision to send
// rests with the caller.
void ServerConnection::SendGoalkeeperOutcome(const protocol::goalkeeper_outcome& outcome, bool isBot) {
  req r;
  r.set_type(req::GoalkeeperOutcome);
  *r.mutable_goalkeeper_outcome_data() = outcome;
  SendRequest(r, isBot, false);
}

void ServerConnection::OpponentPlunge(const protocol::goalkeeper_outcome& data) {
  if (S::opponentPlunge) S::opponentPlunge(data);
}

void ServerConnection::LuckyBallEventReceived(bool isForPlayer) {
  if (S::luckyBall) S::luckyBall(isForPlayer);
}

// ---------------------------------------------------------------- outcomes

void ServerConnection::SendShotOutcome(const protocol::shot_outcome& outcome, bool isBot) {
  // Either condition is enough: a match against a bot may send outcomes even when no multiplayer
  // match is playing.
  if (!IsMultiplayerMatchPlaying() && !S::BotEnabled()) return;
  req r;
  r.set_type(req::ShotOutcome);
  *r.mutable_shot_outcome_data() = outcome;
  r.set_rtt_data(static_cast<double>(lastRTT_Raw_));
  SendRequest(r, isBot, false);
}

// Cases that break out of the switch still reach the general callback at the end, whatever the
// type. Only a game over arriving on the wrong page returns early and skips it.
void ServerConnection::OpponentShotOutcome(const protocol::shot_outcome& outcome, float rttOpp) {
  switch (outcome.type()) {
    case protocol::shot_outcome::GameOver: {
      const std::string page = S::ActivePageName();
      if (page != "IngamePage" && page != "MatchMakingPage") {
        engine::Debug::LogWarning("[ServerConnection] the match's final outcome arrived on '" + page + "': ignored");
        return;
      }
      // From here on, a late GameScored no longer changes round-trip times, thunder progress or
      // turns.
      matchEnded_ = true;
      if (S::hideTouchSpeed) S::hideTouchSpeed();
      const int32_t player = outcome.final_player_points();
      const int32_t opponent = outcome.final_opponent_points();
      // Against a bot the scores and the on-screen hits are left as they are; only the win, draw
      // or loss status below is taken from the message.
      if (!S::BotEnabled()) {
        if (S::opponentShotOutcome) S::opponentShotOutcome(outcome);
        CurrentEndGameStatus.SetScores(player, opponent);
        if (S::setIngameHits) S::setIngameHits(player, opponent);
      }
      // The winner field holds a player id or the word "draw". Any id other than the own one
      // counts as a loss.
      if (outcome.winner_id() == OwnId()) {
        CurrentEndGameStatus.status = EndGameStatus::Winner;
        // Career stars come from the own points, except in the penalty game type, where the
        // opponent's points are stored instead.
        if (S::IsInCareerMode() && S::storeCareerStars)
          S::storeCareerStars(S::penaltyGameType && S::penaltyGameType() ? opponent : player);
      } else if (outcome.winner_id() == "draw") {
        CurrentEndGameStatus.status = EndGameStatus::Draw;
      } else {
        CurrentEndGameStatus.status = EndGameStatus::Looser;
      }
      waitingForResults = true;
      break;
    }
    case protocol::shot_outcome::ExtraTime:
      // Both flags are set even when the message carries no start time; the notice and the
      // countdown need one greater than 0.
      extraTimeWindow_ = isInExtraTime = true;
      if (outcome.has_extra_time_start() && outcome.extra_time_start() > 0) {
        if (S::setPlayerInputs) S::setPlayerInputs(false);
        ignoreNextExtraTimeMessage = true;
        if (S::showExtraTimeNotice) S::showExtraTimeNotice();
        const double start = static_cast<double>(outcome.extra_time_start());
        // The countdown begins 3000 ms before the start. With a start at 100000 it begins at
        // 97000: at server time 95000 there are 5 s left, so a routine waits for it; at 98000 only
        // 2 s are left, so the countdown is shown at once with a begin already 1 s past.
        const double begin = start - 3000;
        // A repeated extra-time message replaces the pending countdown, so two never run side by
        // side.
        if (extraTimeRoutine_.valid()) StopRoutine(extraTimeRoutine_);
        if ((start - ServerNowMs()) / 1000 >= 3) {
          extraTimeRoutine_ = StartRoutine(GameExtraTimeStartDelayed(begin));
        } else {
          if (S::showTimeCountdownForExtraTime) S::showTimeCountdownForExtraTime(begin);
          TriggerInnerExtraTime(begin);
        }
      }
      S::RemoveWaitingMiniPanel(S::localizedText ? S::localizedText("ingame_waiting_opponent")
                                                 : std::string("ingame_waiting_opponent"));
      break;
    case protocol::shot_outcome::GameScored: {
      if (matchEnded_) break;
      // A value that is no time leaves the opponent's round trip as it was.
      if (std::isfinite(rttOpp) && rttOpp >= 0) {
        lastOpponentRTT_Raw_ = rttOpp;
        // Moves the smoothed value part of the way to the new sample: from 100 towards 200 with a
        // factor of 0.25 it becomes 125.
        lastOpponentRTT_LERP_ = lastOpponentRTT_LERP_ + (rttOpp - lastOpponentRTT_LERP_) * lerpRTTFactor_;
      }
      const double fire = outcome.fireball_percentage();
      // Clamping comes before the cast because converting NaN or an out-of-range double to an
      // integer is undefined. So 42.9 gives 42, 130 gives 100, and NaN or infinity gives 0.
      const int32_t progress = std::isfinite(fire) ? static_cast<int32_t>(std::clamp(fire, 0.0, 100.0)) : 0;
      if (!std::isfinite(fire) || fire < 0 || fire > 100)
        engine::Debug::LogWarning("[ServerConnection] fireball_percentage " + std::to_string(fire) +
                                  " outside 0-100: taken as " + std::to_string(progress));
      if (S::setOpponentThunderProgress) S::setOpponentThunderProgress(progress);
      EndTurnReason reason = EndTurnReason::Out;
      // The field is compared with the literal "1", not with a player id. Any other value ends the
      // turn as Out and does not call the opponent's outcome callback.
      if (outcome.scoring_player_id() == "1") {
        if (S::opponentShotOutcome) S::opponentShotOutcome(outcome);
        reason = EndTurnReason::Score;
      }
      // A target race does not end a turn on a shot; every other gameplay does, including an
      // unknown one (-1).
      if (CurrentGameplay() != kTargetRace) SendEndTurn(reason, false);
      break;
    }
    default:
      break;
  }
  if (S::onShotOutcome) S::onShotOutcome(outcome);
}

// ---------------------------------------------------------------- walls and targets

ServerConnection::WallData ServerConnection::WallFrom(const protocol::wall_configuration& walls) {
  WallData w;
  w.configuration.assign(walls.configuration().begin(), walls.configuration().end());
  w.position = walls.position();
  // Only the three places exist; anything else means no wall.
  if (w.position < 0 || w.position > kWallCount) {
    engine::Debug::LogWarning("[ServerConnection] wall position " + std::to_string(w.position) + " unknown: no wall");
    w.position = kWallCount;
  }
  w.spawnTime = static_cast<float>(walls.spawn_time());
  w.speed = static_cast<float>(walls.speed());
  w.displacement = static_cast<float>(walls.displacement());
  return w;
}

void ServerConnection::SetupWalls(const WallData& data) {
  wallData = data;
  SetupWalls();
}

void ServerConnection::SetupWalls() {
  const int32_t gameplay = CurrentGameplay();
  // Without a wall, a shown one is hidden only in a target race, or in a penalty kick that came
  // with a configuration. In other cases the display is left alone.
  if (wallData.position == kWallCount) {
    if ((gameplay == kPenaltykick && !wallData.configuration.empty()) || gameplay == kTargetRace)
      if (S::hideWall) S::hideWall();
    return;
  }
  // Shown once the shot position exists; until then it waits in wallData.
  if (S::shotStartPositionKnown && S::shotStartPositionKnown() && S::showServerWall) S::showServerWall(wallData);
}

void ServerConnection::UpdateStateReceived(const protocol::update_state& data) {
  if (S::BotEnabled()) return;
  // Targets are updated in every gameplay; what follows is for the target race only.
  if (S::updateTargets)
    S::updateTargets(std::vector<protocol::target>(data.state().begin(), data.state().end()), true);
  if (CurrentGameplay() != kTargetRace) return;
  if (data.move_player() && S::strikerNeedsToMove) S::strikerNeedsToMove();
  // New walls are taken only with a move or on the first update. The first-time flag is cleared
  // even if that update has no walls, and the later ones then wait for a move. The data is only
  // stored here; SetupWalls shows it.
  if (data.move_player() || firstTimeWalls) {
    firstTimeWalls = false;
    if (data.has_walls()) wallData = WallFrom(data.walls());
  }
  if (data.move_player()) {
    const S::BallsInPlay balls = S::ballsInPlay ? S::ballsInPlay() : S::BallsInPlay{};
    // While a ball is flying or a target is being hit, the wall on screen belongs to the old
    // position, so it is hidden.
    const bool busy = balls.playerBallFlying || balls.opponentBallFlying ||
                      (S::playerHitTargetOrTouching && S::playerHitTargetOrTouching());
    if (busy && S::hideWall) S::hideWall();
  }
}

void ServerConnection::UpdateClientStateReceived(const protocol::update_client_state& data) {
  if (S::updateTargets)
    S::updateTargets(std::vector<protocol::target>(data.state().begin(), data.state().end()), false);
}

void ServerConnection::SendClientState(const std::vector<protocol::target>& targets) {
  req r;
  r.set_type(req::UpdateClientState);
  for (const protocol::target& t : targets) *r.mutable_update_client_state_data()->add_state() = t;
  SendRequest(r, false, true);
}

// ---------------------------------------------------------------- referee

void ServerConnection::RefereeRequestReceived(const protocol::referee_request& data) {
  // Stored before the callback, which may answer at once. Shots and saves share this one slot, so
  // a request has to be answered before the next one arrives.
  refereeAddressee_ = data.shot_taken().player_id();
  if (S::refereeShot) S::refereeShot(data);
}

void ServerConnection::RefereeRequestGoalkeeperReceived(const protocol::referee_request_goalkeeper& data) {
  refereeAddressee_ = data.goalkeeper_outcome().player_id();
  if (S::refereeSave) S::refereeSave(data);
}

void ServerConnection::SendRefereeResponse(float x, float y, float z) {
  // A recomputation that gives no point is no answer.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    engine::Debug::LogError("[ServerConnection] referee answer for " + refereeAddressee_ +
                            " has a component that is not finite: not sent");
    return;
  }
  req r;
  r.set_type(req::RefereeResponse);
  protocol::referee_response* answer = r.mutable_referee_response_data();
  answer->set_player_id(refereeAddressee_);
  *answer->mutable_result() = ConvertVectorForPB(engine::Vector3{x, y, z});
  SendRequest(r, false, true);
}

// Uses the same request type as a shot's answer, but fills the goalkeeper result and leaves the
// position unset, which tells the two apart.
void ServerConnection::SendRefereeGolkeeperResponse(bool result) {
  req r;
  r.set_type(req::RefereeResponse);
  r.mutable_referee_response_data()->set_player_id(refereeAddressee_);
  r.mutable_referee_response_data()->set_result_goalkeeper(result);
  SendRequest(r, false, true);
}
