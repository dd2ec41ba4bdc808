#include "net/ServerConnection.h"

#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"

using protocol::req;

void ServerConnection::CatchExceptionEvent(const std::string& motivation, const std::string& messageType) {
  if (exceptionCatched_) return;
  // The session was closed by force and the player told so: its link failing
  // now is no new loss, and signing in again is the player's choice.
  if (closedByForce_) return;
  if (net::ServerConnectionServices::ActivePageName() == kLoginPage && !readExceptionOccurred_) return;
  if (net::ServerConnectionServices::IsOfflineMode()) return;
  if (!canLoginToServer && !readExceptionOccurred_) return;

  engine::Debug::LogWarning("[ServerConnection] connection lost (" + messageType + "): " + motivation);
  if (net::ServerConnectionServices::IsInPracticeGameplay()) retryConnection = true;
  pingResponseNotArrived_ = 0;
  exceptionCatched_ = true;
  sessionStateArrived_.store(false);
  ++errorPathRuns_;
  // The interrupted match is kept with the scores it reached, to be settled
  // by the next session.
  if (state_.load() == ClientState::Playing && botMatchStart_) {
    if (net::ServerConnectionServices::BotEnabled()) {
      SetPendingMatch(PendingMatch::Bot);
    } else if (net::ServerConnectionServices::miniGameMatchRunning &&
               net::ServerConnectionServices::miniGameMatchRunning()) {
      SetPendingMatch(PendingMatch::Minigame);
    }
  }
  StopGameResultsDelayed();
  net::ServerConnectionServices::OnConnectionLost(false, true);
  net::ServerConnectionServices::GameplayOnDisconnected();
  // A matchmaking wait of the lost connection must not fire later over whatever page follows.
  StopMatchmakingTimeout();
  motivation_ = motivation;
}

void ServerConnection::OnConnectionFailed() {
  if (state_.load() != ClientState::Connecting) return;
  playOfflineActive = true;
  connectionHasFailed = true;
  SetCurrentState(ClientState::Offline);
  net::ServerConnectionServices::AbortLogin();
}

void ServerConnection::OnThreadEnded() {
  SetThreadLooping(false);
  if (!resumeArrived) {
    // The resume only marks the connection stale: the watchdog stays the way out.
    threadEndWhenInPause = true;
    return;
  }
  // The session the watchdog waited for died with this connection; what follows
  // here decides the next step, and a new session starts its own watchdog.
  if (sessionWatchdog_.valid()) StopRoutine(sessionWatchdog_);
  sessionWatchdog_ = {};
  const bool practiceOutsideCareer =
      net::ServerConnectionServices::IsInPracticeGameplay() && !net::ServerConnectionServices::IsInCareerMode();
  StopGameResultsDelayed();
  if (closedByForce_) {
    // The close told the listeners already, as a loss asked for: told again as
    // an unasked one, the career map would leave for the main page and sweep
    // the notice. Nor does anything sign in again behind the notice.
    isLoggingOut = false;
    tryingConnecting_.store(false);
    return;
  }
  NotifyConnectionLost(false);
  linkLossTold_ = link_ != nullptr;
  net::ServerConnectionServices::GameplayOnDisconnected();
  if (practiceOutsideCareer) return;
  if (net::ServerConnectionServices::IsOfflineMode() && !isUpgradingToFB) return;

  if (NetworkReachable()) {
    if (isLoggingOut) {
      isLoggingOut = false;
      Close(true);
      tryingConnecting_.store(false);
    } else if (connectionHasFailed && !isWaitingForReconnection_) {
      if (retryReconnections_ <= 0) {
        engine::Debug::LogWarning("[ServerConnection] giving up connecting after the last retry");
        net::ServerConnectionServices::WaitPanelConnectionFailed();
      } else {
        --retryReconnections_;
        StartRoutine(RetryConnection(retryTimer_));
      }
    } else if (state_.load() != ClientState::Connecting) {
      // A link whose stream broke is dead wherever the player is: signing in
      // now beats waiting for the ping to notice. One that left its loop on
      // request is sound and, on the match pages, left to the ping.
      if (link_ != nullptr && link_->StreamLost()) {
        net::ServerConnectionServices::LoginWithLastUsedCredentials(false);
      } else {
        const std::string page = net::ServerConnectionServices::ActivePageName();
        const bool inMatch = page == "MatchMakingPage" || page == "IngamePage";
        // The match pages leave it to the ping, which only a session runs.
        const bool pingWillAsk = rttRoutine_.valid();
        const bool loginPageWithError = page == kLoginPage && net::ServerConnectionServices::IsNetworkErrorShown();
        if ((!inMatch || !pingWillAsk) && !loginPageWithError) {
          net::ServerConnectionServices::ClearDeferredLogin();
          net::ServerConnectionServices::LoginWithLastUsedCredentials(false);
        }
      }
    }
    return;
  }
  if (!net::ServerConnectionServices::IsInHardTutorial()) {
    net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::NoNetwork);
    net::ServerConnectionServices::RemovePanelsOfflineMode();
  }
}

engine::Routine ServerConnection::RetryConnection(float waitFor) {
  isWaitingForReconnection_ = true;
  co_await engine::WaitForSeconds{waitFor};
  isWaitingForReconnection_ = false;
  if (state_.load() != ClientState::Connecting && !ClientIsConnected()) {
    net::ServerConnectionServices::LoginWithLastUsedCredentials(false);
  }
}

void ServerConnection::DisableConnectionTimeout() {
  isInterstitialActive = true;
  SendGameTimeoutState(protocol::game_timeout_state::Off, protocol::game_timeout_state::Interstitial);
}

void ServerConnection::EnableConnectionTimeout() {
  isInterstitialActive = false;
  SendGameTimeoutState(protocol::game_timeout_state::On, protocol::game_timeout_state::Offgame);
}

void ServerConnection::StartConnectionTimeout() {
  connectionTimeoutActive = true;
  connectionTimeoutTimer = 0.0f;
}

void ServerConnection::CheckConnectionTimeout(float dt) {
  if (!connectionTimeoutActive) return;
  connectionTimeoutTimer += dt;
  if (connectionTimeoutTimer <= connectionTimeout) return;
  if (ServerConnection* connection = Instance()) connection->AbortConnectionForTimeout();
  StopConnectionTimeout();
}

void ServerConnection::StopConnectionTimeout() {
  connectionTimeoutActive = false;
  connectionTimeoutTimer = -1.0f;
}

void ServerConnection::StopConnectionTimeoutCheat() { StopConnectionTimeout(); }

void ServerConnection::AbortConnectionForTimeout() {
  engine::Debug::LogWarning("[ServerConnection] the connection timed out; back to the login page");
  SetThreadLooping(false);
  connectedToServer_.store(false);
  tryingConnecting_.store(false);
  sessionStateArrived_.store(false);
  net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::NoNetwork);
}

void ServerConnection::SendGameTimeoutState(int32_t timer, int32_t state) {
  // Nothing to switch while no session is open: the server starts a new
  // session with its time-out running.
  if (!CanSendRequest()) return;
  req r;
  r.set_type(req::GameTimeoutEvent);
  r.mutable_game_timeout_data()->set_timer_state(static_cast<protocol::game_timeout_state::time_enum>(timer));
  r.mutable_game_timeout_data()->set_game_state(static_cast<protocol::game_timeout_state::game_state_enum>(state));
  SendRequest(r, false, true);
}

