#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "persistence/PlayerData.h"

// Linking a guest account to a social sign-in, and the session's forced endings.

using protocol::req;
using S = net::ServerConnectionServices;

void ServerConnection::SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade, UpgradeGuestCallback callback) {
  upgradeGuestCallback_ = std::move(callback);
  canLoginToServer = false;
  isUpgradingToFB = true;
  SendUpgradeGuestRequest(upgrade);
}

void ServerConnection::SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade) {
  retryUpgradeData_ = upgrade;
  if ((!ClientIsConnected() && NetworkReachable()) || readExceptionOccurred_) {
    // The link leaves with the next session state, on a connection opened as the guest.
    exceptionCatched_ = false;
    retryUpgrade = true;
    S::ForceSaveGuestRealm();
    LoginToServer();
  } else {
    isUpdatingGuest_ = true;
    req r;
    r.set_type(req::UpgradeGuestRequest);
    protocol::upgrade_guest* data = r.mutable_upgrade_guest_request_data();
    if (upgrade.source == net::UpgradeGuestData::Source::Apple) {
      data->set_apple_grant_code(upgrade.token);
    } else if (upgrade.source == net::UpgradeGuestData::Source::Facebook) {
      data->set_facebook_token(upgrade.token);
    }
    if (!upgrade.firstName.empty()) data->set_full_name(upgrade.firstName);
    SendRequest(r, false, true);
  }
  engine::PlayerPrefs::Save();
}

void ServerConnection::InvalidateUpgradeGuestRequest() {
  upgradeGuestCallback_ = {};
  isUpgradingToFB = false;
  retryUpgrade = false;
  isUpdatingGuest_ = false;
}

void ServerConnection::UpgradeGuestResponse(const protocol::upgrade_guest_result& result) {
  if (result.result() == protocol::upgrade_guest_result::Success) tokenHasChanged = false;
  isUpdatingGuest_ = false;
  retryUpgrade = false;
  // A result nobody waits for any more (timed out, aborted) reaches nobody.
  UpgradeGuestCallback callback = std::move(upgradeGuestCallback_);
  upgradeGuestCallback_ = {};
  if (callback) callback(result);
}

// ---------------------------------------------------------------- disconnects

void ServerConnection::SendQuitGameIfPlaying() {
  if (state_.load() != ClientState::Playing) return;
  req quit;
  quit.set_type(req::QuitGame);
  SendRequest(quit, S::BotEnabled(), true);
}

void ServerConnection::ClientDisconnectReceived(const protocol::req& r) {
  const protocol::disconnect& data = r.disconnect_data();
  const protocol::disconnect::reason_enum reason = data.reason();
  engine::Debug::LogWarning("[ServerConnection] the server closed the session, reason " +
                            protocol::disconnect::reason_enum_Name(reason));
  StopSessionStateCheck();
  S::AbortLogin();
  S::SignOutFromIdSourceNetworks();
  InvalidateUpgradeGuestRequest();

  bool requested = false;
  std::optional<net::FeedbackNotice> banNotice;
  switch (reason) {
    case protocol::disconnect::ReloginElsewhere:
    case protocol::disconnect::LoginElsewhere: {
      requested = true;
      closedByForce_ = true;
      SendQuitGameIfPlaying();
      StopGameResultsDelayed();
      // In a hard tutorial the ping signs in again once the link is down: behind
      // the notice, and throwing the other device out. The next session restarts it.
      StopRTTLoop();
      S::OnConnectionLost(true, false);
      S::GameplayOnDisconnected();
      CloseSSLStream();
      if (S::onSessionClosedByForce) S::onSessionClosedByForce();
      S::OnLoggedInElsewhere();
      S::OnChangingToPage(kLoginPage, false);
      S::GoToPage(kLoginPage);
      S::RemovePanelsOfflineMode();
      net::FeedbackNotice notice;
      notice.title = "feedback_relogin_title";
      notice.message = "feedback_relogin_descr";
      notice.backgroundAlpha = 0.9f;
      notice.continueText = "menu_continue";
      notice.action = [] {
        if (ServerConnection* connection = Instance()) connection->ReLoginCallback();
      };
      if (S::showFeedbackMessage) S::showFeedbackMessage(notice);
      StopMatchmakingTimeout();
      break;
    }
    case protocol::disconnect::IncorrectLogin: {
      const protocol::create_session::realm_enum realm = S::GetLoginData().realm;
      if (realm == protocol::create_session::Facebook || realm == protocol::create_session::Apple) {
        // The refused session's watchdog must not end the social sign-in that follows.
        ForceStopStateChecks();
        S::OnIncorrectLogin(realm);
        OnDisconnectHandled.Invoke(reason);
        return;
      }
      S::OnIncorrectLogin(realm);
      break;
    }
    case protocol::disconnect::IncompatibleClient:
      S::OnConnectionLost(true, false);
      StopAllRoutines();
      rttRoutine_ = {};
      sessionWatchdog_ = {};
      break;
    case protocol::disconnect::Banned: {
      closedByForce_ = true;
      S::OnConnectionLost(true, false);
      StopAllRoutines();
      rttRoutine_ = {};
      sessionWatchdog_ = {};
      if (S::onSessionClosedByForce) S::onSessionClosedByForce();
      if (S::removeAllPanels) S::removeAllPanels();
      isWaitingForReconnection_ = false;
      std::string name = data.display_name();
      if (name.empty()) {
        if (const PlayerData* player = PlayerData::Instance()) name = player->userData.user_name;
      }
      net::FeedbackNotice notice;
      notice.title = "banned_title";
      // The text key; the shell puts the name where the localised text has "$".
      notice.message = "banned_text_new_with_id";
      notice.continueText = "menu_continue";
      notice.backgroundAlpha = 1.0f;
      notice.action = [] {
        if (ServerConnection* connection = Instance()) connection->BannedCallback();
      };
      notice.dollar = name;
      banNotice = std::move(notice);
      break;
    }
    default:
      SendQuitGameIfPlaying();
      StopGameResultsDelayed();
      S::GameplayOnDisconnected();
      S::OnConnectionLost(true, false);
      StopMatchmakingTimeout();
      CloseSSLStream();
      S::OnLoggedInElsewhere();
      S::GoToLoginPage(net::LoginPageNotice::NoNetwork);
      break;
  }
  DisconnectTail(reason, requested);
  // Shown once those who hear of the lost connection have swept their panels:
  // a sweep that took the notice would run its action as if it were answered.
  if (banNotice && S::showFeedbackMessage) S::showFeedbackMessage(*banNotice);
  OnDisconnectHandled.Invoke(reason);
}

void ServerConnection::DisconnectTail(protocol::disconnect::reason_enum reason, bool requested) {
  SetCurrentState(ClientState::Offline);
  multiplayerMatchWillStart_.store(false);
  multiplayerMatchActive_.store(false);
  if (PlayerData* player = PlayerData::Instance()) player->OnClientDisconnectReceived();
  StopGameResultsDelayed();
  NotifyConnectionLost(requested);
  S::GameplayOnDisconnected();
  if (S::onDisconnectReceived) S::onDisconnectReceived();
  if (S::waitPanelDisconnect) S::waitPanelDisconnect(reason);
}

void ServerConnection::ClientDisconnect() {
  SendQuitGameIfPlaying();
  StopGameResultsDelayed();
  CloseSSLStream();
  S::OnConnectionLost(true, false);
  S::OnChangingToPage(kLoginPage, false);
  S::GoToPage(kLoginPage);
  S::RemovePanelsOfflineMode();
  StopMatchmakingTimeout();
  SetCurrentState(ClientState::Offline);
  multiplayerMatchWillStart_.store(false);
  multiplayerMatchActive_.store(false);
  NotifyConnectionLost(true);
  S::GameplayOnDisconnected();
}

// The notices' continue: the login page shows again with its content, so the
// player can sign in again (only the disconnect's own showing is hidden).
void ServerConnection::ReLoginCallback() {
  if (S::removeAllPanels) S::removeAllPanels();
  if (S::clearFacebookTease) S::clearFacebookTease();
  S::OnChangingToPage(kLoginPage, false);
  S::GoToPage(kLoginPage);
}

void ServerConnection::BannedCallback() {
  if (S::clearFacebookTease) S::clearFacebookTease();
  if (S::removeWaitConnectionPanel) S::removeWaitConnectionPanel();
  S::OnChangingToPage(kLoginPage, false);
  S::GoToPage(kLoginPage);
  CloseSSLStream();
}
