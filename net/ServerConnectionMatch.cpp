/*
 * Takes a match from the pairing to its first turn and connects the incoming message types to the
 * methods that handle them. A pairing is checked for a valid seat, resets the state of the last
 * match and passes the opponent on. The start signal then measures the delays and starts a
 * routine, which waits for the rest of the synchronisation time before it opens the gameplay and
 * the turn clock. A shot that was stored early is replayed at the end of the countdown through the
 * same handler map as a live one.
 */
#include "net/ServerConnection.h"

// The start of a match: the pairing and the start signal with its
// synchronisation wait, and the binding of the match's handlers. The turns,
// shots and the end have files of their own. The in-process fake server
// answers the requests sent with avoidFakeServer false during bot matches,
// through these same handlers.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {
// Compared with the number S::currentGameplay returns, so the two must agree.
constexpr int32_t kPenaltykick = 2;
}  // namespace

// ---------------------------------------------------------------- match start

bool ServerConnection::AcceptSeat(const protocol::game_starting& data) {
  // Any other seat ends the pairing here: the flag for the coming match is cleared, the player is
  // told and the queue is left. The caller must stop when this returns false.
  if (data.user_id() == 0 || data.user_id() == 1) return true;
  engine::Debug::LogError("[ServerConnection] game_starting gives seat " + std::to_string(data.user_id()) +
                          ", not 0 or 1: the match is refused");
  multiplayerMatchWillStart_.store(false);
  if (S::showFeedbackNegativeMessage) S::showFeedbackNegativeMessage("ERROR: seat");
  LeaveGameQueue("MainPage", false);
  return false;
}

void ServerConnection::GameStartingReceived(const protocol::game_starting& data, bool fakeServer) {
  // Comes before the seat check, so a shot left from the match before is gone even if this pairing
  // is refused.
  TakePooledShot();
  if (!AcceptSeat(data)) return;
  SetMultiplayerMatchWillStart(true);
  opponentConnectionState = OpponentConnectionState::Connected;
  // The match controller: position pattern, weather, feints, the shared seed and the seats.
  if (S::onGameStarting) S::onGameStarting(data, fakeServer);
  // The match controller has been told by now, but for a player who has left the matchmaking
  // nothing further happens: no challenge, no notice, no opponent and no change to Playing.
  if (justExitFromMatchMaking) return;
  if (S::onChallengeMatched) S::onChallengeMatched(data.opponent_id());
  if (net::FeatureServices::matchStartingNotice) net::FeatureServices::matchStartingNotice();
  SetCurrentState(ClientState::Playing);
  currentTurn_ = 0;
  isTimeOut = false;
  firstTimeWalls = true;

  // A copy, because only the opponent's introduction uses the shortened name. The knockout report
  // below gets the message as it came.
  protocol::game_starting named = data;
  named.set_opponent_display_name(
      CutDisplayName(data.opponent_display_name(), S::usernameLimitCharacters ? S::usernameLimitCharacters() : ""));
  matchDurationMs_ = data.match_duration();
  // Read before the flags are cleared, since the opponent callback still needs to know.
  const bool rematch = rematchNegotiationRequested || rematchNegotiationReceived;
  if (rematch) {
    SetCurrentState(ClientState::Playing);
    rematchNegotiationRequested = rematchNegotiationReceived = false;
  }
  if (S::onOpponentChosen) S::onOpponentChosen({named, fakeServer, rematch, ParseClientVersion(data.opponent_client_version())});
  ReportKnockoutCupMatch(data);
  if (S::setEligibleForLeaderboardPrize) {
    // A pairing without metadata counts as eligible; only metadata that says otherwise rules the
    // prize out.
    S::setEligibleForLeaderboardPrize(!data.has_game_metadata() ||
                                      data.game_metadata().eligible_for_leaderboard_winnings());
  }
}

// The whole text must be a number: "120" gives 120, while "1.2" stops at the dot and gives -1 with
// a warning. A number too large for the type gives -1 as well, and an empty text gives -1 without
// a warning.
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

// Cuts the name at the last separator, so "a_b_c" with "_#" becomes "a_b". Names with the guest or
// player prefix, and names without the separator, come back whole.
std::string ServerConnection::CutDisplayName(const std::string& name, const std::string& separator) {
  if (name.rfind(kGuestPrefix, 0) == 0 || name.rfind(kPlayerPrefix, 0) == 0) return name;
  if (separator.empty()) return name;
  // "_#" stands for the underscore.
  const std::string cut = separator == "_#" ? std::string("_") : separator;
  const size_t at = name.rfind(cut);
  return at == std::string::npos ? name : name.substr(0, at);
}

// Works from round trips in milliseconds to a wait in seconds. With a minimum of 0.5, a multiplier
// of 1 and round trips of 200 here and 800 at the opponent, the longer one gives 0.8, less half of
// the own trip, 0.1, makes 0.7. With 300 at the opponent the minimum applies and the result is
// 0.4. The upper limit is applied last.
float ServerConnection::ComputeSyncWaitTime(float multiplier) const {
  const float m = std::max(lastRTT_LERP_ * multiplier, lastOpponentRTT_LERP_ * multiplier);
  const float w = std::max(minWaitTime_, m * 0.001f);
  return std::min(w + (lastRTT_LERP_ * -0.5f) * 0.001f, maxSyncWaitSeconds);
}

void ServerConnection::GameStartedReceived(const protocol::game_started& data) {
  ignoreNextExtraTimeMessage = false;
  matchEnded_ = false;
  // Timed from its arrival: the wait for the main thread is already part of the server's time.
  const float lag = SecondsSinceArrival();
  // A timestamp of 0 means none was sent. The time since arrival is added in milliseconds, so a
  // lag of 0.25 seconds moves the server time on by 250.
  if (data.server_timestamp() != 0)
    if (PlayerData* player = PlayerData::Instance())
      player->SyncClientAndServerTime(data.server_timestamp() + static_cast<uint64_t>(std::lround(lag * 1000.0f)));
  // A value the server could not measure counts as not reported.
  const double rtt = data.opponent_rtt();
  // The -1 can never be the longer trip in ComputeSyncWaitTime against a measured one, so the wait
  // then rests on the own round trip and the minimum.
  lastOpponentRTT_Raw_ = lastOpponentRTT_LERP_ =
      std::isfinite(rtt) && rtt >= 0 && rtt <= std::numeric_limits<float>::max() ? static_cast<float>(rtt) : -1.0f;
  // Must be set before the next line, where ComputeSyncWaitTime uses it as its lower limit.
  minWaitTime_ = 0.5f;
  // The time already spent since arrival counts towards the wait: 0.7 seconds with a lag of 0.25
  // leaves 0.45, and a longer lag leaves none.
  const float delay = std::max(0.0f, ComputeSyncWaitTime(1.0f) - lag);
  // The message gives milliseconds: 10000 becomes a turn of 10 seconds.
  turnTime_ = static_cast<float>(data.turn_timeout()) / 1000;
  if (S::onGameStarted) S::onGameStarted(data, delay);
  if (net::FeatureServices::newGameStarted) net::FeatureServices::newGameStarted();
  if (net::FeatureServices::matchStartedNotice) net::FeatureServices::matchStartedNotice();
  StartRoutine(GameStartedReceivedDelayed(data, delay));
}

// Takes the message by value because the routine goes on after GameStartedReceived has returned,
// when a reference could point to a message that is gone.
engine::Routine ServerConnection::GameStartedReceivedDelayed(protocol::game_started data, float waitTime) {
  if (waitTime > 0) co_await engine::WaitForSeconds{waitTime};
  StopMatchmakingTimeout();
  SetMultiplayerMatchWillStart(false);
  SetMultiplayerMatchPlaying(true);
  if (S::popFrontPopup) S::popFrontPopup();
  // Both have to be cleared before the turn clock starts, or the first turn would begin as one
  // whose end was already sent.
  turnEndSent = aiTurnEndSent = false;
  // This device starts unless the message names the opponent.
  if (S::startMultiplayerGameplay) {
    // Without a known opponent id there is nothing to compare with, and this device starts.
    const std::string opponent = S::realOpponentId ? S::realOpponentId() : std::string();
    S::startMultiplayerGameplay(opponent.empty() || data.starting_player_id() != opponent);
  }
  // The roles are set: the first turn's clock runs.
  StartTurnTimer();
  // A duel's first wall comes with the start; later ones with each turn.
  const bool duel = S::currentGameplay && S::currentGameplay() == kPenaltykick;
  if (data.has_walls() && duel && !S::BotEnabled()) SetupWalls(WallFrom(data.walls()));
}

// Hands over a shot that came in before the countdown was over, if the player is the one
// defending. Without a stored shot or in the other role it does nothing.
void ServerConnection::OnCountdownFinish() {
  std::optional<req> shot;
  {
    // Holds the lock only for the copy. The handler runs after it is released, so it can take the
    // same mutex without blocking itself.
    std::lock_guard<std::mutex> lock(pooledShotMutex_);
    if (pooledShot_) shot = *pooledShot_;
  }
  if (!shot || !S::playerDefends || !S::playerDefends()) return;
  // Replayed as if it had just arrived; it stays stored until the next pairing.
  const auto handler = handlers_.find(req::ShotTaken);
  if (handler != handlers_.end() && handler->second) handler->second(*shot);
  secondPassedDelayed = -1;
}

// Fills the handler map for the match. The order counts: an assignment replaces an earlier one for
// the same type, so the lines after a helper call win over what the helper bound.
void ServerConnection::BindMatchHandlers() {
  BindQueueHandlers();
  handlers_[req::EnterGameQueueResponse] = [this](const req& r) {
    EnterGameQueueResultReceived(r.enter_game_queue_response_data(), "0");
  };
  handlers_[req::GameStarting] = [this](const req& r) { GameStartingReceived(r.game_starting_data(), false); };
  handlers_[req::GameStarted] = [this](const req& r) { GameStartedReceived(r.game_started_data()); };
  BindTurnHandlers();
  handlers_[req::ShotTaken] = [this](const req& r) { OpponentShot(r.shot_taken_data()); };
  handlers_[req::ShotOutcome] = [this](const req& r) {
    // A missing round trip is passed as -1, the same mark for not reported that the match start
    // uses.
    OpponentShotOutcome(r.shot_outcome_data(), r.has_rtt_data() ? static_cast<float>(r.rtt_data()) : -1.0f);
  };
  handlers_[req::GameEnded] = [this](const req& r) { GameEndedReceived(r.game_ended_data()); };
  handlers_[req::OpponentLeave] = [this](const req&) { OpponentLeaveReceived(); };
  handlers_[req::UpdateState] = [this](const req& r) { UpdateStateReceived(r.update_state_data()); };
  handlers_[req::UpdateClientState] = [this](const req& r) { UpdateClientStateReceived(r.update_client_state_data()); };
  handlers_[req::ChatMessageNotification] = [this](const req& r) {
    // A protobuf accessor returns default values for a missing payload, so null is passed here to
    // let the receiver tell a missing message from an empty one.
    OnChatReceived(r.has_chat_message_notification_data() ? &r.chat_message_notification_data() : nullptr, false);
  };
  handlers_[req::GoalkeeperOutcome] = [this](const req& r) { OpponentPlunge(r.goalkeeper_outcome_data()); };
  handlers_[req::LuckyBall] = [this](const req& r) { LuckyBallEventReceived(r.lucky_ball_data().is_player()); };
  handlers_[req::RefereeRequest] = [this](const req& r) { RefereeRequestReceived(r.referee_request_data()); };
  handlers_[req::RefereeRequestGoalkeeper] = [this](const req& r) {
    RefereeRequestGoalkeeperReceived(r.referee_request_goalkeeper_data());
  };
  handlers_[req::BotMatchStart] = [this](const req& r) { BotMatchStartResponse(r.bot_match_start_data()); };
  handlers_[req::BotMatchReward] = [this](const req& r) { BotMatchRewardResponse(r.bot_match_reward_data()); };
}
