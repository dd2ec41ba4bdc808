#include "net/ServerConnection.h"

// The requests of a match, and the least of its flow that a match against
// the computer walks: the queue, the pairing, the start signal, turn starts,
// shot outcomes, extra time and the referee exchange. The in-process fake
// server answers the requests sent with avoidFakeServer false during bot
// matches, through these same handlers.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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

// ---------------------------------------------------------------- match start

bool ServerConnection::AcceptSeat(const protocol::game_starting& data) {
  if (data.user_id() == 0 || data.user_id() == 1) return true;
  engine::Debug::LogError("[ServerConnection] game_starting gives seat " + std::to_string(data.user_id()) +
                          ", not 0 or 1: the match is refused");
  multiplayerMatchWillStart_.store(false);
  if (S::showFeedbackNegativeMessage) S::showFeedbackNegativeMessage("ERROR: seat");
  LeaveGameQueue("MainPage", false);
  return false;
}

void ServerConnection::GameStartingReceived(const protocol::game_starting& data, bool fakeServer) {
  TakePooledShot();
  if (!AcceptSeat(data)) return;
  SetMultiplayerMatchWillStart(true);
  opponentConnectionState = OpponentConnectionState::Connected;
  // The match controller: position pattern, weather, feints, the shared seed and the seats.
  if (S::onGameStarting) S::onGameStarting(data, fakeServer);
  if (justExitFromMatchMaking) return;
  if (S::onChallengeMatched) S::onChallengeMatched(data.opponent_id());
  SetCurrentState(ClientState::Playing);
  currentTurn_ = 0;
  isTimeOut = false;
  firstTimeWalls = true;

  protocol::game_starting named = data;
  named.set_opponent_display_name(
      CutDisplayName(data.opponent_display_name(), S::usernameLimitCharacters ? S::usernameLimitCharacters() : ""));
  matchDurationMs_ = data.match_duration();
  const bool rematch = rematchNegotiationRequested || rematchNegotiationReceived;
  if (rematch) {
    SetCurrentState(ClientState::Playing);
    rematchNegotiationRequested = rematchNegotiationReceived = false;
  }
  if (S::onOpponentChosen) S::onOpponentChosen({named, fakeServer, rematch, ParseClientVersion(data.opponent_client_version())});
  ReportKnockoutCupMatch(data);
  if (S::setEligibleForLeaderboardPrize) {
    S::setEligibleForLeaderboardPrize(!data.has_game_metadata() ||
                                      data.game_metadata().eligible_for_leaderboard_winnings());
  }
}

int32_t ServerConnection::ParseClientVersion(const std::string& text) {
  int32_t value = -1;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (text.empty() || ec != std::errc() || end != last) {
    if (!text.empty()) engine::Debug::LogWarning("[ServerConnection] opponent client version '" + text + "' is no number");
    return -1;
  }
  return value;
}

std::string ServerConnection::CutDisplayName(const std::string& name, const std::string& separator) {
  if (name.rfind(kGuestPrefix, 0) == 0 || name.rfind(kPlayerPrefix, 0) == 0) return name;
  if (separator.empty()) return name;
  // "_#" stands for the underscore.
  const std::string cut = separator == "_#" ? std::string("_") : separator;
  const size_t at = name.rfind(cut);
  return at == std::string::npos ? name : name.substr(0, at);
}

float ServerConnection::ComputeSyncWaitTime(float multiplier) const {
  const float m = std::max(lastRTT_LERP_ * multiplier, lastOpponentRTT_LERP_ * multiplier);
  const float w = std::max(minWaitTime_, m * 0.001f);
  return std::min(w + (lastRTT_LERP_ * -0.5f) * 0.001f, maxSyncWaitSeconds);
}

void ServerConnection::GameStartedReceived(const protocol::game_started& data) {
  ignoreNextExtraTimeMessage = false;
  matchEnded_ = false;
  if (data.server_timestamp() != 0)
    if (PlayerData* player = PlayerData::Instance()) player->SyncClientAndServerTime(data.server_timestamp());
  // A value the server could not measure counts as not reported.
  const double rtt = data.opponent_rtt();
  lastOpponentRTT_Raw_ = lastOpponentRTT_LERP_ =
      std::isfinite(rtt) && rtt >= 0 && rtt <= std::numeric_limits<float>::max() ? static_cast<float>(rtt) : -1.0f;
  minWaitTime_ = 0.5f;
  const float delay = ComputeSyncWaitTime(1.0f);
  turnTime_ = static_cast<float>(data.turn_timeout()) / 1000;
  if (S::onGameStarted) S::onGameStarted(data, delay);
  StartRoutine(GameStartedReceivedDelayed(data, delay));
}

engine::Routine ServerConnection::GameStartedReceivedDelayed(protocol::game_started data, float waitTime) {
  if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
  StopMatchmakingTimeout();
  SetMultiplayerMatchWillStart(false);
  SetMultiplayerMatchPlaying(true);
  if (S::popFrontPopup) S::popFrontPopup();
  turnEndSent = aiTurnEndSent = false;
  // This device starts unless the message names the opponent.
  if (S::startMultiplayerGameplay) {
    const std::string opponent = S::realOpponentId ? S::realOpponentId() : std::string();
    S::startMultiplayerGameplay(opponent.empty() || data.starting_player_id() != opponent);
  }
}

void ServerConnection::OnCountdownFinish() {
  std::optional<req> shot;
  {
    std::lock_guard<std::mutex> lock(pooledShotMutex_);
    shot = pooledShot_;
  }
  if (!shot || !S::playerDefends || !S::playerDefends()) return;
  // Replayed as if it had just arrived; it stays stored until the next pairing.
  const auto handler = handlers_.find(req::ShotTaken);
  if (handler != handlers_.end() && handler->second) handler->second(*shot);
  secondPassedDelayed = -1;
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
  BindQueueHandlers();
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
