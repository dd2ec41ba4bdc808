#include "net/ServerConnection.h"

#include "engine/Debug.h"
#include "engine/SystemInfo.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerLink.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"

namespace {

using protocol::req;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The server's platform numbers; the desktop client signs in as the Android one.
constexpr int32_t PLATFORM_IOS = 0;
constexpr int32_t PLATFORM_ANDROID = 1;
constexpr int32_t PLATFORM_WEB = 2;
constexpr int32_t PLATFORM_AMAZON = 3;

}  // namespace

void ServerConnection::LoginToServer() {
  exceptionCatched_ = false;
  SetThreadLooping(true);
  StartServer();
}

void ServerConnection::WrappedLoginToServer() {
  if (net::ServerConnectionServices::playOffgameMusic) net::ServerConnectionServices::playOffgameMusic();
  canLoginToServer = true;
  isUpgradingToFB = false;
  isLoggingIn = true;
  if (link_ != nullptr && threadLooping_) {
    LogoutFromServer();
    return;
  }
  exceptionCatched_ = false;
  SetThreadLooping(true);
  StartServer();
}

void ServerConnection::LogoutFromServer() {
  if (!threadLooping_) return;
  SetThreadLooping(false);
  // Wake the reader by breaking the socket, so its loop ends now and the
  // end-of-thread handling signs in again.
  if (link_) link_->Shutdown();
  exceptionCatched_ = false;
}

void ServerConnection::DropConnection() {
  if (link_) link_->Drop();
}

void ServerConnection::ClientConnectedCallback() {
  if (ClientIsConnected()) {
    playOfflineActive = false;
    CreateSession();
    retryReconnections_ = kRetryReconnections;
    net::ServerConnectionServices::WaitPanelConnectionDone();
    return;
  }
  net::ServerConnectionServices::AbortLogin();
  if (retryReconnections_ != 0) {
    SetCurrentState(ClientState::Offline);
    --retryReconnections_;
    StartRoutine(RetryConnection(retryTimer_));
    return;
  }
  ForceReconnection();
  net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::ServerProblems);
}

protocol::req ServerConnection::BuildCreateSessionRequest() {
  const net::LoginData login = net::ServerConnectionServices::GetLoginData();
  req r;
  r.set_type(req::CreateSession);
  protocol::create_session* cs = r.mutable_create_session_data();
  cs->set_realm(login.realm);
  if (login.push_notification_token) cs->set_push_notification_token(*login.push_notification_token);
  if (login.authentication_token) cs->set_authentication_token(*login.authentication_token);
  if (login.alternate_token) cs->set_alternate_token(*login.alternate_token);
  if (login.username) cs->set_username(*login.username);
  if (login.password) cs->set_password(*login.password);
  cs->set_client_version(CLIENT_VERSION);
  if (login.realm == protocol::create_session::Apple) {
    const std::string firstName = net::ServerConnectionServices::AppleFirstName();
    if (!firstName.empty()) cs->set_full_name(firstName);
  }
  if (login.refresh_token && !login.refresh_token->empty()) cs->set_refresh_token(*login.refresh_token);
  cs->set_device_platform(PLATFORM_ANDROID);
  const std::string advertisingId = PluginsUtils::GetUserId();
  cs->set_openuid(advertisingId);
  cs->set_iad(advertisingId);
  cs->set_device_name("Android+" + engine::SystemInfo::deviceModel() + "+" + engine::SystemInfo::operatingSystem());
  if (auto locale = net::ServerConnectionServices::LocaleInfo()) *cs->mutable_locale() = *locale;

  protocol::login_context* context = cs->mutable_context();
  context->set_entry(protocol::login_context::Standard);
  if (auto type = PluginsUtils::GetOnStartFromNotificationType()) {
    std::optional<protocol::login_context::notification_type> kind;
    if (*type == "reminders" || *type == "special_offers") kind = protocol::login_context::Local;
    if (*type == "friends_updates" || *type == "gifts_rewards") kind = protocol::login_context::Push;
    if (kind) {
      context->set_entry(protocol::login_context::Notification);
      context->set_type(*kind);
      context->set_entry_point(PluginsUtils::GetOnStartFromNotificationMessageId().value_or(""));
    }
  }
  return r;
}

void ServerConnection::CreateSession() {
  if (!ClientIsConnected() || state_.load() == ClientState::Logging) return;
  SetCurrentState(ClientState::Logging);
  const req request = BuildCreateSessionRequest();
  // The session that answers is stored under this realm, whatever flow asked since.
  realmSent_ = request.create_session_data().realm();
  engine::Debug::Log("[ServerConnection] connected; opening a session as " +
                     protocol::create_session::realm_enum_Name(*realmSent_));
  SendRequest(request, false, true);
  if (!disableServerConnectionTimeout) StartSessionStateCheck();
}

void ServerConnection::StartSessionStateCheck() {
  const int32_t waitTime = net::ServerConnectionServices::GeneralParameterInt("waitTimeSessionState", -1);
  if (waitTime <= 0) return;
  sessionStateHasBeenReceived_ = false;
  if (sessionWatchdog_.valid()) StopRoutine(sessionWatchdog_);
  sessionWatchdog_ = StartRoutine(SessionStateCheck(static_cast<float>(waitTime)));
}

engine::Routine ServerConnection::SessionStateCheck(float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  sessionWatchdog_ = {};
  if (sessionStateHasBeenReceived_ && playerDataHasBeenReceived_) co_return;
  engine::Debug::LogWarning("[ServerConnection] no session state within " + std::to_string(waitTime) + " s");
  ForceReconnection();
  net::ServerConnectionServices::GoToLoginPage(net::LoginPageNotice::NoNetwork);
}

bool ServerConnection::IsSessionWatchdogRunning() const {
  return sessionWatchdog_.valid() && engine::IsRoutineRunning(sessionWatchdog_);
}

void ServerConnection::StopSessionStateCheck() {
  sessionStateHasBeenReceived_ = true;
  if (sessionWatchdog_.valid() && playerDataHasBeenReceived_) {
    StopRoutine(sessionWatchdog_);
    sessionWatchdog_ = {};
  }
}

void ServerConnection::StopPlayerStateCheck() {
  playerDataHasBeenReceived_ = true;
  if (sessionWatchdog_.valid() && sessionStateHasBeenReceived_) {
    StopRoutine(sessionWatchdog_);
    sessionWatchdog_ = {};
  }
}

void ServerConnection::ForceStopStateChecks() {
  sessionStateHasBeenReceived_ = false;
  playerDataHasBeenReceived_ = false;
  if (sessionWatchdog_.valid()) StopRoutine(sessionWatchdog_);
  sessionWatchdog_ = {};
}

void ServerConnection::OnSharedDataLoaded() {
  if (sharedLoadedSubscribed_) {
    Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
    sharedLoadedSubscribed_ = false;
  }
  if (serverDataDictionary_.size() == static_cast<size_t>(ServerData::kCategoryCount)) ChooseEndpointFromSharedStore();
}

void ServerConnection::OnUserDataLoaded() {
  // A league the session state reported before the preferences were read.
  if (receivedCurrentLeague_ != -1) {
    ApplyCurrentLeague();
    if (net::FeatureServices::setLeaguePromoIdx && sessionNotices.LeaguePromoIdx == receivedCurrentLeague_) {
      net::FeatureServices::setLeaguePromoIdx(receivedCurrentLeague_);
    }
  } else if (Prefs::IsUserDataInitialized() && tempCurrentLeague_ < Prefs::GetInt(kCurrentLeagueKey, 0)) {
    Prefs::SaveInt(kCurrentLeagueKey, tempCurrentLeague_);
  }
  receivedCurrentLeague_ = -1;
}

