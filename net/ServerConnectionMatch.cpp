#include "net/ServerConnection.h"

// The requests of a match, and the least of its flow that a match against
// the computer walks: the queue, the pairing, the start signal, turn starts,
// shot outcomes, extra time and the referee exchange. The in-process fake
// server answers the requests sent with avoidFakeServer false during bot
// matches, through these same handlers.

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

constexpr int32_t kTargetRace = 1;
constexpr int32_t kPenaltykick = 2;

int32_t CurrentGameplay() { return S::currentGameplay ? S::currentGameplay() : -1; }

double ServerNowMs() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->currentServerUnixTimestamp() : 0;
}

}  // namespace

void ServerConnection::SendQuitGame() {
  req r;
  r.set_type(req::QuitGame);
  SendRequest(r, false, false);
}

void ServerConnection::SendEndGame() {
  using S = net::ServerConnectionServices;
  const bool onlyPlayer = S::onlyPlayerTurns && S::onlyPlayerTurns();
  if (CurrentState() == ClientState::Matching || (multiplayerMatchActive_.load() && !onlyPlayer)) {
    req quit;
    quit.set_type(req::QuitGame);
    if (S::BotEnabled()) S::FakeServerReceive(quit, true);
    SendRequest(quit, false, true);
  }
  multiplayerMatchWillStart_.store(false);
  multiplayerMatchActive_.store(false);
}

void ServerConnection::EndGame() {
  SendEndGame();
  StopAllRoutines();
  rttRoutine_ = {};
  StartRTTLoop();
}

void ServerConnection::SendGoalkeeperOutcome(const protocol::goalkeeper_outcome& outcome, bool isBot) {
  req r;
  r.set_type(req::GoalkeeperOutcome);
  *r.mutable_goalkeeper_outcome_data() = outcome;
  SendRequest(r, isBot, false);
}

// ---------------------------------------------------------------- the queue

void ServerConnection::EnterGameQueue(int32_t tierId) {
  // A queue is never a bot match until the server says so.
  if (S::setBotEnabled) S::setBotEnabled(false);
  SetCurrentState(ClientState::Matching);
  req r;
  r.set_type(req::EnterGameQueueRequest);
  protocol::enter_game_queue_request* queue = r.mutable_enter_game_queue_request_data();
  queue->set_tier_id(tierId);
  queue->set_is_rematch(false);
  queue->set_use_cash_conversion(true);
  queue->set_game_type(protocol::enter_game_queue_request::Normal);
  queue->mutable_player_customization();
  queue->mutable_player_back_writing();
  if (S::fillPlayerCustomization) S::fillPlayerCustomization(*queue);
  queue->set_disable_bot_logics(false);
  queue->set_is_challenge(false);
  queue->set_last_career_stage(S::currentCareerStageId ? S::currentCareerStageId() : -1);
  SendRequest(r, false, true);
}

void ServerConnection::EnterGameQueueResultReceived(const protocol::enter_game_queue_result& result,
                                                    const std::string& /*rttLevel*/) {
  if (result.result() == protocol::enter_game_queue_result::Success) return;
  engine::Debug::LogWarning("[ServerConnection] left the queue: ERROR: " +
                            protocol::enter_game_queue_result::result_enum_Name(result.result()));
  SetCurrentState(ClientState::Offgame);
}

// ---------------------------------------------------------------- match start

void ServerConnection::GameStartingReceived(const protocol::game_starting& data, bool fakeServer) {
  TakePooledShot();
  SetMultiplayerMatchWillStart(true);
  SetCurrentState(ClientState::Playing);
  currentTurn_ = 0;
  isTimeOut = false;
  matchDurationMs_ = data.match_duration();
  if (S::onGameStarting) S::onGameStarting(data, fakeServer);
}

float ServerConnection::ComputeSyncWaitTime(float multiplier) const {
  const float m = std::max(lastRTT_LERP_ * multiplier, lastOpponentRTT_LERP_ * multiplier);
  const float w = std::max(minWaitTime_, m * 0.001f);
  return w + (lastRTT_LERP_ * -0.5f) * 0.001f;
}

void ServerConnection::GameStartedReceived(const protocol::game_started& data) {
  matchEnded_ = false;
  lastOpponentRTT_Raw_ = lastOpponentRTT_LERP_ = static_cast<float>(data.opponent_rtt());
  minWaitTime_ = 0.5f;
  const float delay = ComputeSyncWaitTime(1.0f);
  turnTime_ = static_cast<float>(data.turn_timeout()) / 1000;
  if (S::onGameStarted) S::onGameStarted(data, delay);
  StartRoutine(GameStartedReceivedDelayed(data, delay));
}

engine::Routine ServerConnection::GameStartedReceivedDelayed(protocol::game_started data, float waitTime) {
  if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
  SetMultiplayerMatchWillStart(false);
  SetMultiplayerMatchPlaying(true);
  turnEndSent = aiTurnEndSent = false;
  // The starting player is the opponent only when the message names him.
  if (S::startMultiplayerGameplay) {
    const std::string& me = PlayerData::Instance() ? PlayerData::Instance()->userData.id : std::string();
    S::startMultiplayerGameplay(data.starting_player_id() == me || data.starting_player_id().empty());
  }
}

// ---------------------------------------------------------------- turns

void ServerConnection::SendEndTurn(EndTurnReason reason, bool isBot) {
  const bool race = CurrentGameplay() == kTargetRace;
  protocol::turn_end::turn_end_type type = protocol::turn_end::None;
  switch (reason) {
    case EndTurnReason::Score:
      type = protocol::turn_end::Score;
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
  bool& sent = isBot && race ? aiTurnEndSent : turnEndSent;
  if (sent) return;
  sent = true;
  req r;
  r.set_type(req::TurnEnd);
  r.mutable_turn_end_data()->set_type(type);
  r.set_rtt_data(static_cast<double>(lastRTT_Raw_));
  SendRequest(r, isBot, false);
}

void ServerConnection::StartTurnReceived(const protocol::turn_start& data, bool isBot) {
  if (CurrentState() != ClientState::Playing) return;
  const bool race = CurrentGameplay() == kTargetRace;
  const float wait = race ? minWaitTime_ : ComputeSyncWaitTime(1.0f);
  turnTime_ = race ? 0.0f : static_cast<float>(data.turn_timeout()) / 1000;
  if (S::BotEnabled()) turnTime_ = static_cast<float>(data.turn_timeout()) / 1000;
  (void)isBot;
  if (startTurnRoutine_.valid()) StopRoutine(startTurnRoutine_);
  startTurnRoutine_ = StartRoutine(StartTurnReceivedDelayed(data, wait));
}

engine::Routine ServerConnection::StartTurnReceivedDelayed(protocol::turn_start data, float waitTime) {
  ++currentTurn_;
  if (!IsMultiplayerMatchPlaying()) {
    startTurnRoutine_ = {};
    co_return;
  }
  if (!data.swap_roles()) skipFade_ = true;
  if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
  if (S::nextTurn) S::nextTurn(data.swap_roles(), currentTurn_ % 2 == 0);
  if (CurrentGameplay() == kPenaltykick && S::BotEnabled()) aiTurnEndSent = false;
  turnEndSent = false;
  skipFade_ = false;
  startTurnRoutine_ = {};
}

// ---------------------------------------------------------------- outcomes and extra time

void ServerConnection::OpponentShotOutcome(const protocol::shot_outcome& outcome) {
  switch (outcome.type()) {
    case protocol::shot_outcome::GameOver: {
      matchEnded_ = true;
      const std::string me = PlayerData::Instance() ? PlayerData::Instance()->userData.id : std::string();
      CurrentEndGameStatus.SetScores(outcome.final_player_points(), outcome.final_opponent_points());
      if (outcome.winner_id() == me) {
        CurrentEndGameStatus.status = EndGameStatus::Winner;
      } else if (outcome.winner_id() == "draw") {
        CurrentEndGameStatus.status = EndGameStatus::Draw;
      } else {
        CurrentEndGameStatus.status = EndGameStatus::Looser;
      }
      break;
    }
    case protocol::shot_outcome::ExtraTime:
      extraTimeWindow_ = true;
      if (outcome.extra_time_start() > 0) {
        const double begin = static_cast<double>(outcome.extra_time_start()) - 3000;
        if (extraTimeRoutine_.valid()) StopRoutine(extraTimeRoutine_);
        if ((static_cast<double>(outcome.extra_time_start()) - ServerNowMs()) / 1000 >= 3) {
          extraTimeRoutine_ = StartRoutine(GameExtraTimeStartDelayed(begin));
        } else {
          TriggerInnerExtraTime(begin);
        }
      }
      break;
    default:
      break;
  }
  if (S::onShotOutcome) S::onShotOutcome(outcome);
}

engine::Routine ServerConnection::GameExtraTimeStartDelayed(double startTime) {
  while (ServerNowMs() < startTime) co_await engine::WaitForSeconds{0.1f};
  while (ServerNowMs() < startTime + 3000) co_await engine::WaitForSeconds{0.1f};
  extraTimeRoutine_ = {};
  TriggerInnerExtraTime(startTime);
}

void ServerConnection::TriggerInnerExtraTime(double beginExtraCountdownMatchTime) {
  if (!IsMultiplayerMatchPlaying()) return;
  isTimeOut = false;
  const float left = 10 - (static_cast<float>((ServerNowMs() - beginExtraCountdownMatchTime) / 1000) - 3);
  if (S::extendMatchTime) S::extendMatchTime(10, left);
  extraTimeWindow_ = false;
  turnEndSent = false;
}

void ServerConnection::OpponentPlunge(const protocol::goalkeeper_outcome& data) {
  if (S::opponentPlunge) S::opponentPlunge(data);
}

void ServerConnection::LuckyBallEventReceived(bool isForPlayer) {
  if (S::luckyBall) S::luckyBall(isForPlayer);
}

// ---------------------------------------------------------------- referee

void ServerConnection::RefereeRequestReceived(const protocol::referee_request& data) {
  refereeAddressee_ = data.shot_taken().player_id();
  if (S::refereeShot) S::refereeShot(data);
}

void ServerConnection::RefereeRequestGoalkeeperReceived(const protocol::referee_request_goalkeeper& data) {
  refereeAddressee_ = data.goalkeeper_outcome().player_id();
  if (S::refereeSave) S::refereeSave(data);
}

void ServerConnection::SendRefereeResponse(float x, float y, float z) {
  req r;
  r.set_type(req::RefereeResponse);
  protocol::referee_response* answer = r.mutable_referee_response_data();
  answer->set_player_id(refereeAddressee_);
  answer->mutable_result()->set_x(x);
  answer->mutable_result()->set_y(y);
  answer->mutable_result()->set_z(z);
  SendRequest(r, false, true);
}

void ServerConnection::SendRefereeGolkeeperResponse(bool result) {
  req r;
  r.set_type(req::RefereeResponse);
  r.mutable_referee_response_data()->set_player_id(refereeAddressee_);
  r.mutable_referee_response_data()->set_result_goalkeeper(result);
  SendRequest(r, false, true);
}

void ServerConnection::BindMatchHandlers() {
  handlers_[req::EnterGameQueueResponse] = [this](const req& r) {
    EnterGameQueueResultReceived(r.enter_game_queue_response_data(), "0");
  };
  handlers_[req::GameStarting] = [this](const req& r) { GameStartingReceived(r.game_starting_data(), false); };
  handlers_[req::GameStarted] = [this](const req& r) { GameStartedReceived(r.game_started_data()); };
  handlers_[req::TurnStart] = [this](const req& r) { StartTurnReceived(r.turn_start_data(), false); };
  handlers_[req::ShotOutcome] = [this](const req& r) { OpponentShotOutcome(r.shot_outcome_data()); };
  handlers_[req::GoalkeeperOutcome] = [this](const req& r) { OpponentPlunge(r.goalkeeper_outcome_data()); };
  handlers_[req::LuckyBall] = [this](const req& r) { LuckyBallEventReceived(r.lucky_ball_data().is_player()); };
  handlers_[req::RefereeRequest] = [this](const req& r) { RefereeRequestReceived(r.referee_request_data()); };
  handlers_[req::RefereeRequestGoalkeeper] = [this](const req& r) {
    RefereeRequestGoalkeeperReceived(r.referee_request_goalkeeper_data());
  };
  handlers_[req::BotMatchStart] = [this](const req& r) { BotMatchStartResponse(r.bot_match_start_data()); };
  handlers_[req::BotMatchReward] = [this](const req& r) { BotMatchRewardResponse(r.bot_match_reward_data()); };
}
