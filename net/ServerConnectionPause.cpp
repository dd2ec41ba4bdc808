/*
 * Carries the connection through a trip to the background and through the application's end. A
 * pause stamps the time and tells the server; the resume measures the absence against those
 * stamps, takes it off the turn timers and then either keeps the session or marks it for renewal.
 * Both the pause and the quit go through OnPlayerMinimizeGame, which gives up a search for an
 * opponent. The resumeArrived flag links the two, since a quit waits for its last messages only
 * when the application is not paused.
 */
#include "engine/Debug.h"
#include "engine/Time.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "protocol/req.pb.h"

// The application going to the background and back, focus, quit, and the
// opponent minimizing a match.

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

// Serves as both the text and the key of the panel, so showing and removing must use the same one.
constexpr const char* kStabilizingConnectionKey = "feedback_stabilizing_connection";

}  // namespace

// A test can put its own clock in place of the engine's; the times compared in OnApplicationPause
// come from here.
float ServerConnection::NativeRealtimeSinceStartup() const {
  return static_cast<float>(nativeClock_ ? nativeClock_() : engine::Time::realtimeSinceStartupAsDouble());
}

void ServerConnection::OnPlayerMinimizeGame() {
  if (state_.load() != ClientState::Matching) return;
  if (S::leaveGameQueue) S::leaveGameQueue("MainPage", false);
  if (S::declineActiveFriendChallenge) S::declineActiveFriendChallenge();
  req quit;
  quit.set_type(req::QuitGame);
  SendRequest(quit, S::BotEnabled(), true);
  multiplayerMatchActive_.store(false);
}

void ServerConnection::OnApplicationPause(bool paused) {
  if (paused) {
    resumeArrived = false;
    // Taken before the queue is left, for the length of the absence; the second stamp below serves
    // only the welcome back bonus.
    timeMinimized = NativeRealtimeSinceStartup();
    OnPlayerMinimizeGame();
    lastApplicationPauseTime = NativeRealtimeSinceStartup();
    if (state_.load() == ClientState::Playing && !exceptionCatched_) SendMinimizeGame(true);
    return;
  }

  resumeArrived = true;
  const float now = NativeRealtimeSinceStartup();
  // A negative stamp means there was no pause yet, and such a first resume counts as a new
  // session.
  canShowWelcomeBackBonus = lastApplicationPauseTime < 0.0f || now - lastApplicationPauseTime > pauseLengthForNewSession;
  if (S::liftScreenFader) S::liftScreenFader();
  const float secondsAway = now - timeMinimized;
  // The whole number of pings without an answer, plus one.
  const float limit = static_cast<float>(S::MaxPingInactivityTime() + 1);
  if (state_.load() == ClientState::Playing) {
    if (S::isPenaltyKickGameplay && S::isPenaltyKickGameplay()) {
      // With 8 s on turnTimer, 3 s away leave 5. If it is already at zero, the 3 s are kept in
      // secondPassedDelayed instead of pushing it below zero.
      fakeTurnTimer -= secondsAway;
      if (turnTimer > 0.0f) {
        turnTimer -= secondsAway;
      } else {
        secondPassedDelayed = secondsAway;
      }
    } else if (S::subtractSharedTurnTime) {
      S::subtractSharedTurnTime(secondsAway);
    }
    if (secondsAway <= limit && S::BotEnabled() && S::isMatchStarted && S::isMatchStarted() && S::restartBot) {
      S::restartBot(secondsAway);
    }
  }
  // With a ping limit of 10 the bound is 11: exactly 11 s away keep the session, 11.01 s renew it.
  // An interstitial keeps it however long it lasts.
  if (!isInterstitialActive && timeMinimized >= 0.0f && secondsAway > limit) {
    // Away longer than the server waits: the session is stale and a new one follows.
    engine::Debug::Log("[ServerConnection] away " + std::to_string(secondsAway) + " s; the session is renewed");
    resumeFromPause = true;
    SetThreadLooping(false);
    connectedToServer_.store(false);
    tryingConnecting_.store(false);
    sessionStateArrived_.store(false);
    // Leaving here also skips the message that the pause is over, as the connection has just been
    // marked as down.
    return;
  }
  // The absence was short, but the thread ended meanwhile, so the connection is marked as down
  // without setting resumeFromPause.
  if (threadEndWhenInPause) {
    threadEndWhenInPause = false;
    connectedToServer_.store(false);
    tryingConnecting_.store(false);
    SetThreadLooping(false);
    sessionStateArrived_.store(false);
  }
  if (state_.load() == ClientState::Playing && !exceptionCatched_) SendMinimizeGame(false);
}

void ServerConnection::OnApplicationFocus(bool focused) {
  // Before the first session state has arrived, gaining focus asks for nothing.
  if (focused && initSessionStateArrived) SendServerTimeRequest();
}

void ServerConnection::OnApplicationQuit() {
  OnPlayerMinimizeGame();
  EnableConnectionTimeout();
  if (state_.load() == ClientState::Playing) {
    if (S::BotEnabled()) {
      if (S::endGameplay) S::endGameplay(false);
    } else {
      req quit;
      quit.set_type(req::QuitGame);
      SendRequest(quit, S::BotEnabled(), true);
    }
  } else if (S::ActivePageName() == "RewardPage" && S::declineRematchRequest) {
    S::declineRematchRequest();
  }
  if (S::IsInCareerMode() && S::endCareerMiniGameOnQuit) S::endCareerMiniGameOnQuit();
  // The writer thread sends them: closing at once would drop what the quit just sent.
  if (link_ && resumeArrived) link_->WaitUntilWritten(net::ServerLink::kLastWritesWait);
  if (!ClientIsNull()) Close(true);
}

void ServerConnection::SendMinimizeGame(bool pause) {
  req r;
  r.set_type(req::MinimizeGame);
  r.mutable_minimize_game_data()->set_pause(pause);
  SendRequest(r, S::BotEnabled(), true);
}

// Outside a match the message is ignored, so a late one cannot bring up the panel on another page.
void ServerConnection::MinimizeGameReceived(const protocol::req& r) {
  if (state_.load() != ClientState::Playing) return;
  if (r.minimize_game_data().pause()) {
    opponentConnectionState = OpponentConnectionState::Waiting;
    S::ShowWaitingMiniPanel(kStabilizingConnectionKey, 50);
  } else {
    opponentConnectionState = OpponentConnectionState::Connected;
    S::RemoveWaitingMiniPanel(kStabilizingConnectionKey);
  }
}

// GameEndedReceived calls this because a match can end while the opponent is away, and the message
// that would remove the panel is ignored once play is over.
void ServerConnection::RemoveMinimizePanel() { S::RemoveWaitingMiniPanel(kStabilizingConnectionKey); }
