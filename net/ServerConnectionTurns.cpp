/*
 * Runs the turns of a match as a cycle. Update counts the timer down; when time runs out or a shot
 * is decided, SendEndTurn reports the end once, guarded by turnEndSent. The server's turn start,
 * or a local one in the tutorial, then goes through StartTurn, which picks the wait and the turn
 * length and launches StartTurnReceivedDelayed. That coroutine waits, fades, hands over scores and
 * walls, calls NextTurn and clears the guard for the next report. Its handle and endTurnRoutine_
 * are stopped before a new routine takes their place, so two never compete.
 */
#include "net/ServerConnection.h"

// The rhythm of a running match: the local turn timer that the turn bar shows
// and that ends an attacker's turn when it runs out, the turn end reports, the
// server's turn starts with their synchronisation wait and fade, the turn and
// match time-outs and extra time.

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

constexpr int32_t kPractice = 0;
constexpr int32_t kTargetRace = 1;
constexpr int32_t kPenaltykick = 2;
constexpr int32_t kTutorial = 4;
constexpr int32_t kAttacker = 0;
constexpr int32_t kDefender = 1;

// The fallbacks match none of the constants they are compared with: -1 is no gameplay, so WithTurn
// is false and the timer stays idle, and a Role of 2 is neither attacker nor defender.
int32_t CurrentGameplay() { return S::currentGameplay ? S::currentGameplay() : -1; }
int32_t Role() { return S::playerRole ? S::playerRole() : 2; }
// Only the penalty duel and the tutorial's duel take turns against a clock.
bool WithTurn() {
  const int32_t g = CurrentGameplay();
  return g == kPenaltykick || g == kTutorial;
}

double ServerNowMs() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->currentServerUnixTimestamp() : 0;
}

}  // namespace

void ServerConnection::Update() {
  ReleaseHeldIncoming();
  if (multiplayerMatchActive_.load()) UpdateTurnTimer();
}

// ---------------------------------------------------------------- the timer

void ServerConnection::StartTurnTimer() {
  if (!WithTurn()) return;
  isTimeoutExpired = false;
  turnTimer = turnTime_;
  const int32_t role = Role();
  turnTimerActive = role == kAttacker;
  // The defender's clock outlasts the attacker's by the grace period, 11 s for a 10 s turn with 1
  // s of grace, which leaves time for the attacker's own report to arrive. Against bots the grace
  // is left out.
  if (!S::BotEnabled() && role == kDefender) turnTimer = turnTime_ + turnTimeoutGracePeriod;
  fakeTurnTimer = -1;
}

void ServerConnection::ResetTurnTimer() {
  if (!WithTurn()) return;
  const bool botPenalty = S::BotEnabled() && CurrentGameplay() == kPenaltykick;
  if (!multiplayerMatchActive_.load() && !botPenalty) return;
  StartTurnTimer();
  if (secondPassedDelayed > 0) {
    // Has to follow StartTurnTimer, which overwrites turnTimer. Being away 3 s leaves 7 s of a 10
    // s turn, and the -1 afterwards makes sure it is taken off once.
    turnTimer -= secondPassedDelayed;
    secondPassedDelayed = -1;
  }
}

void ServerConnection::EndTurnTimer() {
  if (!WithTurn() || !turnTimerActive || !multiplayerMatchActive_.load()) return;
  // Has to be below zero: TurnTimeoutReceivedDelayed waits for as long as turnTimer is 0 or more.
  turnTimer = -1;
  turnTimerActive = false;
  fakeTurnTimer = -1;
}

bool ServerConnection::IsTurnTimerActive() const { return WithTurn() && turnTimerActive; }

bool ServerConnection::BallInPlay(bool attacker) const {
  const S::BallsInPlay balls = S::ballsInPlay ? S::ballsInPlay() : S::BallsInPlay{};
  // For the attacker a begun swipe already counts, so a shot being drawn as time runs out is not
  // cut off.
  return attacker ? balls.playerBallFlying || balls.swipeStarted : balls.opponentBallFlying;
}

void ServerConnection::ShowTimeoutNotice() {
  if (S::showTimeoutNotice) S::showTimeoutNotice();
}

void ServerConnection::UpdateTurnTimer() {
  if (!WithTurn() || turnTime_ <= 0) return;
  const int32_t role = Role();
  const bool attacker = role == kAttacker;
  const bool inPlay = BallInPlay(attacker);
  const bool countdown = S::ingameCountdownRunning && S::ingameCountdownRunning();
  const float dt = S::gameClockDeltaTime ? S::gameClockDeltaTime() : 0.0f;
  if (IsTimeExpired() || TurnEnded() || inPlay || countdown) {
    // The defender's bar runs on a little after the real timer froze.
    if (CurrentGameplay() == kPenaltykick && !inPlay && role == kDefender) {
      if (fakeTurnTimer < 0) fakeTurnTimer = turnTimer;
      // Runs about 0.6 s past the freeze: frozen at 9.0 of 10 s, the bar slides from 0.9 to about
      // 0.84 and stays there, though turnTimer itself does not move.
      if (fakeTurnTimer > turnTimer - 0.6f) {
        fakeTurnTimer = std::max(0.0f, fakeTurnTimer - dt);
        if (S::updateTimeoutBar) S::updateTimeoutBar(fakeTurnTimer / turnTime_);
      }
    }
    return;
  }
  turnTimer -= dt;
  if (S::updateTimeoutBar) S::updateTimeoutBar(turnTimer / turnTime_);
  if (attacker) {
    const S::BallsInPlay balls = S::ballsInPlay ? S::ballsInPlay() : S::BallsInPlay{};
    // Only a timer started for this device's own shot can run out on it.
    if (turnTimerActive && turnTimer < 0 && !balls.playerBallFlying && !balls.swipeStarted) {
      isTimeoutExpired = true;
      if (S::setPlayerInputs) S::setPlayerInputs(false);
      EndTurnTimer();
      // Whatever notice is up gives way: the striker sees why the turn ended.
      if (S::hideTimeoutNotice) S::hideTimeoutNotice();
      ShowTimeoutNotice();
      SendEndTurn(EndTurnReason::Timeout, false);
    }
  } else if (S::BotEnabled() && turnTimer < 0 && !BallInPlay(false) && !isTimeoutExpired) {
    // Set here already, as the condition above would otherwise restart the routine on each frame
    // the timer is below zero.
    isTimeoutExpired = true;
    if (endTurnRoutine_.valid()) StopRoutine(endTurnRoutine_);
    endTurnRoutine_ = StartRoutine(TurnTimeoutReceivedDelayed(0));
  }
}

// ---------------------------------------------------------------- turn ends

void ServerConnection::SendEndTurn(EndTurnReason reason, bool isBot) {
  const bool race = CurrentGameplay() == kTargetRace;
  protocol::turn_end::turn_end_type type = protocol::turn_end::None;
  switch (reason) {
    case EndTurnReason::Score:
      type = protocol::turn_end::Score;
      // The wait is chosen before the guard below, so a repeated Score, Out or Timeout still
      // changes the pause before the next turn, though no second message goes out.
      minWaitTime_ = race ? 0.65f : 1.0f;
      break;
    case EndTurnReason::Out:
      type = protocol::turn_end::NoScore;
      minWaitTime_ = race ? 0.0f : 0.5f;
      break;
    case EndTurnReason::Timeout:
      type = protocol::turn_end::Timeout;
      minWaitTime_ = 1.5f;
      break;
    default:
      break;
  }
  // A race keeps a separate flag for the bot, so its report does not use up the player's;
  // elsewhere both share turnEndSent.
  bool& sent = isBot && race ? aiTurnEndSent : turnEndSent;
  if (sent) return;
  sent = true;
  // The tutorial's turns are local: the next one starts at once.
  if (CurrentGameplay() == kTutorial) {
    StartTurnReceived();
    return;
  }
  req r;
  r.set_type(req::TurnEnd);
  r.mutable_turn_end_data()->set_type(type);
  r.set_rtt_data(static_cast<double>(lastRTT_Raw_));
  SendRequest(r, isBot, false);
}

// ---------------------------------------------------------------- turn starts

void ServerConnection::StartTurnReceived(const protocol::turn_start& data, bool /*isBot*/) { StartTurn(data); }

void ServerConnection::StartTurnReceived() { StartTurn(std::nullopt); }

void ServerConnection::StartTurn(std::optional<protocol::turn_start> data) {
  const int32_t gameplay = CurrentGameplay();
  if (CurrentState() != ClientState::Playing && gameplay != kTutorial && gameplay != kPractice) return;
  float wait = 0;
  // Without a message the turn is local and lasts 10 s after a pause of minWaitTime_. A race has
  // no turn clock, hence 0. Otherwise the pause comes from ComputeSyncWaitTime and the message's
  // milliseconds become seconds, 8000 giving 8.
  if (!data) {
    wait = minWaitTime_;
    turnTime_ = 10;
  } else if (gameplay == kTargetRace) {
    wait = minWaitTime_;
    turnTime_ = 0;
  } else {
    wait = ComputeSyncWaitTime(1.0f);
    turnTime_ = static_cast<float>(data->turn_timeout()) / 1000;
  }
  if (data && S::BotEnabled()) turnTime_ = static_cast<float>(data->turn_timeout()) / 1000;
  StopStartTurnReceivedDelayedRoutine();
  StartTurnReceivedDelayedRoutine = StartRoutine(StartTurnReceivedDelayed(std::move(data), wait));
}

void ServerConnection::StopStartTurnReceivedDelayedRoutine() {
  if (StartTurnReceivedDelayedRoutine.valid()) StopRoutine(StartTurnReceivedDelayedRoutine);
  StartTurnReceivedDelayedRoutine = {};
  // The skip belonged to the turn start that was cut short.
  SkipFade = false;
}

// The data is taken by value because the coroutine lives on after StartTurn has returned.
// currentTurn_ goes up first, so a late turn start that is dropped below is still counted.
engine::Routine ServerConnection::StartTurnReceivedDelayed(std::optional<protocol::turn_start> data, float waitTime) {
  ++currentTurn_;
  if (IsMultiplayerMatchPlaying()) {
    // The same player shoots again: no fade.
    if (data && !data->swap_roles()) SkipFade = true;
  } else if (data) {
    // A late turn start of a match that is over.
    StartTurnReceivedDelayedRoutine = {};
    co_return;
  }
  while (opponentConnectionState == OpponentConnectionState::Waiting) co_await engine::NextFrame{};
  if (SkipFade) {
    if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
  } else {
    // The fade lies inside the wait: with a wait of 1 s and a fade of 0.2 s it begins at 0.8 s and
    // the roles change at 1 s. A wait shorter than the fade still gets the whole fade.
    const float beforeFade = waitTime - FADE_DURATION;
    if (beforeFade > 0) co_await engine::WaitForSeconds{beforeFade};
    if (S::fadeToBlack) S::fadeToBlack(FADE_DURATION);
    co_await engine::WaitForSeconds{FADE_DURATION};
  }
  // The opponent may have dropped out during the wait or the fade. After such a hold one more
  // frame passes and the state is looked at again before the turn goes on.
  bool waited = false;
  while (opponentConnectionState == OpponentConnectionState::Waiting) {
    waited = true;
    co_await engine::NextFrame{};
  }
  if (waited) {
    co_await engine::NextFrame{};
    while (opponentConnectionState == OpponentConnectionState::Waiting) co_await engine::NextFrame{};
  }

  const bool bots = S::BotEnabled();
  if (data && !bots && S::updateTurnScores) {
    S::updateTurnScores(data->player_points(), data->opponent_points(),
                        std::vector<int32_t>(data->player_shots_list().begin(), data->player_shots_list().end()),
                        std::vector<int32_t>(data->opponent_shots_list().begin(), data->opponent_shots_list().end()));
  }
  const bool swap = data && data->swap_roles();
  if (S::nextTurn) S::nextTurn(swap, currentTurn_ % 2 == 0);
  if (data && data->has_walls() && !bots) SetupWalls(WallFrom(data->walls()));
  if (S::onPageNextTurn) S::onPageNextTurn();
  NextTurn();
  if (CurrentGameplay() == kPenaltykick && Role() != kAttacker) {
    if (S::findReferences) S::findReferences();
    if (bots) aiTurnEndSent = false;
  }
  // Cleared this late so that reports arriving during the wait or the fade still count as the old
  // turn's and are swallowed.
  turnEndSent = false;
  if (!SkipFade && S::fadeToTransparent) S::fadeToTransparent(0.5f);
  SkipFade = false;
  StartTurnReceivedDelayedRoutine = {};
}

// ---------------------------------------------------------------- time-outs and extra time

void ServerConnection::TurnTimeoutReceived(const protocol::turn_timeout& /*data*/) {
  const float waitFor = turnTimer >= 0 && Role() != kDefender ? turnTimer : 0.0f;
  if (endTurnRoutine_.valid()) StopRoutine(endTurnRoutine_);
  endTurnRoutine_ = StartRoutine(TurnTimeoutReceivedDelayed(waitFor));
}

engine::Routine ServerConnection::TurnTimeoutReceivedDelayed(float waitFor) {
  if (waitFor > 0) co_await engine::WaitForSeconds{waitFor};
  while (turnTimer >= 0) co_await engine::NextFrame{};
  endTurnRoutine_ = {};
  // An attacker's time-out is reported by UpdateTurnTimer, so this path stays silent for it and no
  // second notice appears.
  if (!IsMultiplayerMatchPlaying() || Role() == kAttacker) co_return;
  isTimeoutExpired = true;
  const bool aiPenalty = S::aiPenaltyMatch && S::aiPenaltyMatch();
  const bool thinking = S::opponentAiThinking && S::opponentAiThinking();
  // With the opponent's ball in flight no time-out is sent, as the shot still has to be decided.
  // An AI opponent that is still thinking is made to shoot instead of losing the turn.
  if (!BallInPlay(false) && (!aiPenalty || !thinking)) {
    if (S::hideTimeoutNotice) S::hideTimeoutNotice();
    ShowTimeoutNotice();
    SendEndTurn(EndTurnReason::Timeout, false);
  } else if (aiPenalty && thinking) {
    if (S::forceAiShoot) S::forceAiShoot();
  }
}

void ServerConnection::TimeOutReceived(const protocol::time_out& /*data*/) {
  if (CurrentGameplay() == kTargetRace) isTimeOut = true;
}

void ServerConnection::ExtraTimeReceived(const protocol::extra_time& data) {
  if (!IsMultiplayerMatchPlaying() || ignoreNextExtraTimeMessage) return;
  if (S::showExtraTimeNotice) S::showExtraTimeNotice();
  isTimeOut = false;
  if (S::setPlayerInputs) S::setPlayerInputs(true);
  // Whole seconds: the server's milliseconds divide down.
  if (S::extendMatchTime) S::extendMatchTime(data.time_extra() / 1000, std::nullopt);
  extraTimeWindow_ = false;
  ResetTurnTimer();
  turnEndSent = false;
}

// startTime is server time in milliseconds. Polling at 0.1 s can end a little late, which
// TriggerInnerExtraTime makes up for by measuring from startTime.
engine::Routine ServerConnection::GameExtraTimeStartDelayed(double startTime) {
  while (ServerNowMs() < startTime) co_await engine::WaitForSeconds{0.1f};
  if (S::showTimeCountdownForExtraTime) S::showTimeCountdownForExtraTime(startTime);
  while (ServerNowMs() < startTime + 3000) co_await engine::WaitForSeconds{0.1f};
  extraTimeRoutine_ = {};
  if (S::hideExtraTimeNotice) S::hideExtraTimeNotice();
  TriggerInnerExtraTime(startTime);
}

void ServerConnection::TriggerInnerExtraTime(double beginExtraCountdownMatchTime) {
  if (!IsMultiplayerMatchPlaying()) return;
  isTimeOut = false;
  if (S::setPlayerInputs) S::setPlayerInputs(true);
  // The 3 s countdown is part of the measured time: 1 s after its start 10 - (1 - 3) = 12 s are
  // left, 3.1 s after it 9.9 s. The timestamps are subtracted as doubles before the cast, since a
  // float cannot hold milliseconds since 1970 exactly.
  const float left = 10 - (static_cast<float>((ServerNowMs() - beginExtraCountdownMatchTime) / 1000) - 3);
  if (S::extendMatchTime) S::extendMatchTime(10, left);
  extraTimeWindow_ = false;
  ResetTurnTimer();
  turnEndSent = false;
}

void ServerConnection::BindTurnHandlers() {
  handlers_[req::TurnStart] = [this](const req& r) { StartTurnReceived(r.turn_start_data(), false); };
  handlers_[req::TurnTimeout] = [this](const req& r) { TurnTimeoutReceived(r.turn_timeout_data()); };
  handlers_[req::TimeOut] = [this](const req& r) { TimeOutReceived(r.time_out_data()); };
  handlers_[req::ExtraTimeEvent] = [this](const req& r) { ExtraTimeReceived(r.extra_time_data()); };
}
