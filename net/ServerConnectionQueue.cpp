/*
 * Moves the player between the menus, the queue and a rematch by changing the client state,
 * sending the matching request and switching pages through optional service hooks. Both ways in
 * through StartMultiplayerSession end with one running time-out, which is stopped by the queue's
 * answer, by leaving or by its own end. LeaveGameQueue is the shared way out for refusals,
 * time-outs and declined challenges. The client state ties these together: a refusal is acted on
 * only while it is Matching or Rematching, so it has to be set before a request goes out and reset
 * on leaving.
 */
#include "net/ServerConnection.h"

// Getting into a multiplayer match and out of the queue again: the plain,
// challenge and rematch queue requests, the queue's answer, leaving, the
// matchmaking time-out, and the rematch and challenge answers that arrive
// while the player waits or looks at the reward page.

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

// A new run reads the time-out's length again.
const bool kTimerReset = (engine::OnEngineReset([] { ServerConnection::waitingForMatchingTimer = -1.0f; }), true);

// These names are compared with the active page's name as well as used for navigation, so they
// must match the page names exactly.
constexpr const char* kMatchMakingPage = "MatchMakingPage";
constexpr const char* kMainPage = "MainPage";
constexpr const char* kCareerPage = "Career3DPage";
constexpr const char* kRewardPage = "RewardPage";

// Without a localizer the key itself is shown, so a message is never empty for lack of one.
std::string Localized(const std::string& key) { return S::localizedText ? S::localizedText(key) : key; }

void ShowNegative(const std::string& text) {
  engine::Debug::LogWarning("[ServerConnection] " + text);
  if (S::showFeedbackNegativeMessage) S::showFeedbackNegativeMessage(text);
}

bool ChallengeActive() { return S::challengeActive && S::challengeActive(); }

std::string RealOpponentId() { return S::realOpponentId ? S::realOpponentId() : std::string(); }

// What every queue request carries of the player: the look and the coming match's emotes.
void FillPlayer(protocol::enter_game_queue_request& queue) {
  // Touching both sub-messages marks them as present, so the request carries them even when no
  // hook fills them in.
  queue.mutable_player_customization();
  queue.mutable_player_back_writing();
  if (S::fillPlayerCustomization) S::fillPlayerCustomization(queue);
  if (S::nextPlayerEmotes)
    for (int32_t emote : S::nextPlayerEmotes()) queue.add_player_selected_emotes(emote);
}

}  // namespace

// Shows the matchmaking page first and then queues, either for the accepted challenge or for the
// given room. With an active challenge `roomID` is not used; the tier comes from the challenge.
// The quit mark of an earlier attempt is cleared here, before a new pairing can arrive.
void ServerConnection::StartMultiplayerSession(int32_t roomID) {
  justExitFromMatchMaking = false;
  if (S::showMatchMakingPage) {
    S::showMatchMakingPage();
  } else {
    S::GoToPage(kMatchMakingPage);
  }
  S::OnChangingToPage(kMatchMakingPage, false);
  if (ChallengeActive()) {
    // Without its challenge the queue is already left: no time-out may outlive it.
    if (!EnterGameQueueFriendrequest()) return;
  } else {
    EnterGameQueue(roomID);
  }
  // A challenge has already started its time-out. Starting again replaces that one, so there are
  // never two running.
  StartMatchmakingTimeout();
  OpponentDisconnect = false;
  if (S::multiplayerSessionStarted) S::multiplayerSessionStarted();
}

void ServerConnection::EnterGameQueue(int32_t tierId) {
  // The state must be Matching before an answer can come, or a refusal would be dropped as
  // belonging to a queue already left.
  SetCurrentState(ClientState::Matching);
  // A server queue request always starts with the bot switch off.
  if (S::setBotEnabled) S::setBotEnabled(false);
  req r;
  r.set_type(req::EnterGameQueueRequest);
  protocol::enter_game_queue_request* queue = r.mutable_enter_game_queue_request_data();
  queue->set_is_rematch(false);
  queue->set_tier_id(tierId);
  queue->set_is_challenge(false);
  queue->set_use_cash_conversion(true);
  const bool forceBot = S::forceBotEnabled && S::forceBotEnabled();
  queue->set_game_type(forceBot ? protocol::enter_game_queue_request::Bot : protocol::enter_game_queue_request::Normal);
  queue->set_disable_bot_logics(S::noBotLogicEnabled && S::noBotLogicEnabled());
  // In career mode the career stage is kept; elsewhere a special event's stage replaces it. With
  // career stage 12 and event stage 31 the request carries 12 in career mode and 31 outside it,
  // and -1 when neither is known.
  int32_t stage = S::currentCareerStageId ? S::currentCareerStageId() : -1;
  if (!S::IsInCareerMode() && S::specialEventStage)
    if (const std::optional<int32_t> eventStage = S::specialEventStage()) stage = *eventStage;
  queue->set_last_career_stage(stage);
  FillPlayer(*queue);
  SendRequest(r, false, true);
  // Clears what an earlier match may have left set.
  isInExtraTime = waitingForResults = extraTimeWindow_ = false;
  if (S::requestClubLeagueEntry) S::requestClubLeagueEntry();
}

// Returns false when there is no challenge to queue for. The queue has then been left already, and
// the caller must not go on with the session.
bool ServerConnection::EnterGameQueueFriendrequest() {
  SetCurrentState(ClientState::Matching);
  if (S::setBotEnabled) S::setBotEnabled(false);
  if (S::IsInCareerMode() && S::leaveCareerForChallenge) S::leaveCareerForChallenge();
  const std::optional<protocol::match_request> challenge =
      S::currentFriendRequest ? S::currentFriendRequest() : std::nullopt;
  if (!challenge) {
    engine::Debug::LogError("[ServerConnection] no accepted challenge to queue for; the queue is left");
    // No request has gone out yet, so only the client's own side is undone and the server is not
    // told.
    LeaveGameQueue(kMainPage, true);
    return false;
  }
  req r;
  r.set_type(req::EnterGameQueueRequest);
  protocol::enter_game_queue_request* queue = r.mutable_enter_game_queue_request_data();
  queue->set_tier_id(challenge->tier_id());
  queue->set_opponent_id(challenge->opponent_id());
  queue->set_is_rematch(false);
  queue->set_is_challenge(true);
  queue->set_game_type(protocol::enter_game_queue_request::Normal);
  queue->set_use_cash_conversion(false);
  queue->set_disable_bot_logics(false);
  queue->set_last_career_stage(-1);
  FillPlayer(*queue);
  SendRequest(r, false, false);
  isInExtraTime = waitingForResults = extraTimeWindow_ = false;
  StartMatchmakingTimeout();
  OpponentDisconnect = false;
  return true;
}

void ServerConnection::EnterGameQueueResultReceived(const protocol::enter_game_queue_result& result,
                                                    const std::string& /*rttLevel*/) {
  // Runs for a success and for a refusal alike, as does stopping the time-out: with any answer the
  // wait is over. After a success the state stays Matching until something else changes it.
  if (S::freeMatchTargets) S::freeMatchTargets();
  StopMatchmakingTimeout();
  if (result.result() == protocol::enter_game_queue_result::Success) return;
  // The refusal of a queue the player has already left has nobody waiting in it:
  // it must not take him from where he went.
  const ClientState state = CurrentState();
  if (state != ClientState::Matching && state != ClientState::Rematching) {
    engine::Debug::LogWarning("[ServerConnection] queue refusal " +
                              protocol::enter_game_queue_result::result_enum_Name(result.result()) +
                              " after the queue was left; dropped");
    return;
  }
  StartRoutine(OnExitGameQueue("ERROR: " + protocol::enter_game_queue_result::result_enum_Name(result.result())));
}

// The message is taken by value because the routine can outlive the caller's temporary text; a
// reference would dangle after the first suspension. The queue is left before the message is
// shown.
engine::Routine ServerConnection::OnExitGameQueue(std::string errorMessage) {
  LeaveGameQueue(kMainPage, false);
  ShowNegative(errorMessage);
  co_await engine::WaitForSeconds{1.0f};
}

// With `onlyUI` the server is not told. The state goes to Offgame first, so a refusal still on its
// way finds nobody waiting, and the time-out is stopped so that it cannot leave a second time.
void ServerConnection::LeaveGameQueue(const std::string& goToPage, bool onlyUI) {
  SetCurrentState(ClientState::Offgame);
  StopMatchmakingTimeout();
  if (!onlyUI) SendLeaveGameQueue();
  if (S::popFrontPopup) S::popFrontPopup();
  S::OnChangingToPage(goToPage, false);
  S::GoToPage(goToPage);
  if (S::eventVisualsSessionFinished) S::eventVisualsSessionFinished();
}

void ServerConnection::SendLeaveGameQueue() {
  // Read once, before the fake server is reset, so that the reset and the request go by the same
  // value.
  const bool bot = S::BotEnabled();
  if (bot && S::fakeServerReset) S::fakeServerReset();
  req r;
  r.set_type(req::LeaveGameQueue);
  SendRequest(r, false, bot);
}

void ServerConnection::SendQuitGameFromMatchMaking() {
  // Marks that the player has quit, for a pairing that may cross this request on its way.
  // StartMultiplayerSession clears the mark.
  justExitFromMatchMaking = true;
  req r;
  r.set_type(req::QuitGame);
  SendRequest(r, S::BotEnabled(), true);
}

// ---------------------------------------------------------------- the time-out

void ServerConnection::StartMatchmakingTimeout() {
  // Ends a time-out that is still running; otherwise the older one would later throw the player
  // out of the new queue.
  StopMatchmakingTimeout();
  // A negative length means not read yet. It is read once and then kept for later queues; without
  // a hook it is 60 seconds.
  if (waitingForMatchingTimer < 0) {
    waitingForMatchingTimer = static_cast<float>(S::maxWaitingForMatching ? S::maxWaitingForMatching() : 60);
  }
  watingForMatchingRoutine_ = StartRoutine(AbortConnection(waitingForMatchingTimer, false));
}

void ServerConnection::StopMatchmakingTimeout() {
  if (watingForMatchingRoutine_.valid()) StopRoutine(watingForMatchingRoutine_);
  watingForMatchingRoutine_ = {};
}

engine::Routine ServerConnection::AbortConnection(float timeout, bool forceClose) {
  co_await engine::WaitForSeconds{timeout};
  // The routine forgets its own handle first. LeaveGameQueue below stops the time-out, and with
  // the handle still valid the routine would try to stop itself while running.
  watingForMatchingRoutine_ = {};
  std::string message;
  const std::string prefix = Localized("feedback_error") + "\n";
  // The missing client is tested before the connection, so the message names the most basic cause.
  // Finding no opponent is no error and goes without the error prefix.
  if (ClientIsNull()) {
    message = prefix + Localized("feedback_connection_null");
  } else if (!ClientIsConnected()) {
    message = prefix + Localized("feedback_connection_unabletoconnect");
  } else if (forceClose) {
    message = prefix + Localized("feedback_connection_forcedclose");
  } else {
    message = Localized("feedback_no_opponents_available");
  }
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnMatchMakingEnd("time_out", "");
  ShowNegative(message);
  // The quit goes out before the leave request that LeaveGameQueue sends.
  SendQuitGameFromMatchMaking();
  LeaveGameQueue(S::IsInCareerMode() ? kCareerPage : kMainPage, false);
}

// ---------------------------------------------------------------- rematches

void ServerConnection::SendRematchRequest() {
  // The wish stays open until it is declined, refused or settled by a pairing. No time-out is
  // started for it here.
  rematchNegotiationRequested = true;
  SetCurrentState(ClientState::Rematching);
  const bool challenge = ChallengeActive();
  req r;
  r.set_type(req::EnterGameQueueRequest);
  protocol::enter_game_queue_request* queue = r.mutable_enter_game_queue_request_data();
  queue->set_tier_id(S::currentTierId ? S::currentTierId() : 0);
  queue->set_opponent_id(RealOpponentId());
  queue->set_is_rematch(true);
  queue->set_is_challenge(challenge);
  const int32_t stage = S::currentCareerStageId ? S::currentCareerStageId() : -1;
  // A challenge belongs to no career stage, so its rematch carries -1 even if one is set.
  queue->set_last_career_stage(challenge ? -1 : stage);
  queue->set_use_cash_conversion(false);
  queue->set_game_type(S::BotEnabled() ? protocol::enter_game_queue_request::AllIn
                                       : protocol::enter_game_queue_request::Normal);
  queue->set_disable_bot_logics(false);
  FillPlayer(*queue);
  // During a bot match it goes to the fake server.
  SendRequest(r, false, false);
}

void ServerConnection::DeclineRematchRequest() {
  // A received wish is settled before one's own. The two requests below go out whichever flag was
  // set, and also when neither was.
  if (rematchNegotiationReceived) {
    rematchNegotiationReceived = false;
    SetCurrentState(ClientState::Offgame);
  } else if (rematchNegotiationRequested) {
    rematchNegotiationRequested = false;
  }
  req decline;
  decline.set_type(req::DeclineMatchRequest);
  decline.mutable_decline_match_request_data()->set_opponent_id(RealOpponentId());
  decline.mutable_decline_match_request_data()->set_is_rematch(true);
  SendRequest(decline, false, false);
  req leave;
  leave.set_type(req::LeaveGameQueue);
  SendRequest(leave, false, false);
}

// A challenge is passed on from any page, while a rematch wish counts only on the reward page.
// Elsewhere it must not change the state, for example during a match.
void ServerConnection::MatchRequestReceived(const protocol::match_request& data) {
  if (!data.is_rematch()) {
    if (S::playWithFriendReceived) S::playWithFriendReceived(data);
    return;
  }
  if (S::ActivePageName() != kRewardPage) {
    engine::Debug::Log("[ServerConnection] a rematch wish off the reward page is dropped");
    return;
  }
  SetCurrentState(ClientState::Rematching);
  rematchNegotiationReceived = true;
  if (S::onRematchOpponentRequested) S::onRematchOpponentRequested();
}

void ServerConnection::RematchDeclinedReceived(const protocol::match_request_declined& data) {
  const std::string page = S::ActivePageName();
  if (page.empty()) return;
  // A friend who declines an earlier challenge refuses no rematch: only a
  // rematch refusal ends the reward page's negotiation.
  if (page == kRewardPage && data.is_rematch()) {
    if (S::onRematchOpponentRefused) S::onRematchOpponentRefused();
    rematchNegotiationRequested = false;
    SetCurrentState(ClientState::Offgame);
    return;
  }
  // Off the reward page a refused rematch is ignored. What remains below is a declined challenge.
  if (data.is_rematch()) return;
  // Goes by the page that was active on arrival, since the hook below may switch pages. The queue
  // is left only if the player is waiting for this very opponent; another friend's refusal must
  // not end the wait.
  const bool onMatchmaking = page == kMatchMakingPage;
  if (S::declineInviteReceived) S::declineInviteReceived(data);
  if (onMatchmaking && ChallengeActive() && S::isCurrentChallengeOpponent &&
      S::isCurrentChallengeOpponent(data.opponent_id())) {
    LeaveGameQueue(kMainPage, false);
  }
}

void ServerConnection::BindQueueHandlers() {
  handlers_[req::MatchRequest] = [this](const req& r) { MatchRequestReceived(r.match_request_data()); };
  handlers_[req::MatchRequestDeclined] = [this](const req& r) {
    RematchDeclinedReceived(r.match_request_declined_data());
  };
}
