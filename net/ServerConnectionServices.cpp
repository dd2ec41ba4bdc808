#include "net/ServerConnectionServices.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"

namespace net {

namespace {

const bool kResetRegistered = (engine::OnEngineReset([] { ServerConnectionServices::ResetAll(); }), true);

template <class F, class... Args>
void CallIfSet(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// ---- game controller ----

bool ServerConnectionServices::BotEnabled() { return botEnabled ? botEnabled() : false; }
bool ServerConnectionServices::IsInPracticeGameplay() { return isInPracticeGameplay ? isInPracticeGameplay() : false; }
bool ServerConnectionServices::IsInCareerMode() { return isInCareerMode ? isInCareerMode() : false; }
void ServerConnectionServices::ResetGameplay() { CallIfSet(resetGameplay); }
void ServerConnectionServices::OnConnectionLost(bool forced, bool doLogin) { CallIfSet(onConnectionLost, forced, doLogin); }

void ServerConnectionServices::OnChangingToPage(const std::string& page, bool immediately) {
  CallIfSet(onChangingToPage, page, immediately);
}

// ---- match control and pages ----

void ServerConnectionServices::FakeServerReceive(const protocol::req& request, bool isBot) {
  CallIfSet(fakeServerReceive, request, isBot);
}
void ServerConnectionServices::GameplayOnDisconnected() { CallIfSet(gameplayOnDisconnected); }
bool ServerConnectionServices::IsInHardTutorial() { return isInHardTutorial ? isInHardTutorial() : false; }

// ---- configuration ----

int32_t ServerConnectionServices::MaxPingInactivityTime() { return maxPingInactivityTime ? maxPingInactivityTime() : 10; }
int32_t ServerConnectionServices::MinPingInactivityTime() { return minPingInactivityTime ? minPingInactivityTime() : 3; }

int32_t ServerConnectionServices::GeneralParameterInt(const std::string& name, int32_t defaultValue) {
  return generalParameterInt ? generalParameterInt(name, defaultValue) : defaultValue;
}

void ServerConnectionServices::SetupBuildConfigs(const std::vector<ServerData>& serverList) {
  CallIfSet(setupBuildConfigs, serverList);
}

std::optional<std::string> ServerConnectionServices::BuildServerCategoryKey() {
  return buildServerCategoryKey ? buildServerCategoryKey() : std::optional<std::string>("Live");
}

void ServerConnectionServices::OnSessionGroups(const SessionGroups& groups) { CallIfSet(onSessionGroups, groups); }

// ---- login flow ----

void ServerConnectionServices::LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) {
  if (loginWithLastUsedCredentials) {
    loginWithLastUsedCredentials(forceDisconnectionOnInternetNotReachable);
    return;
  }
  engine::Debug::LogWarning("[ServerConnection] no login flow to sign in again with");
}

void ServerConnectionServices::AbortLogin() { CallIfSet(abortLogin); }
void ServerConnectionServices::ClearDeferredLogin() { CallIfSet(clearDeferredLogin); }
void ServerConnectionServices::StartDeferredLogin() { CallIfSet(startDeferredLogin); }
void ServerConnectionServices::OnHostChanged() { CallIfSet(onHostChanged); }

void ServerConnectionServices::RecordSession(const protocol::session_state& session, std::optional<Realm> realmSent) {
  CallIfSet(recordSession, session, realmSent);
}

void ServerConnectionServices::OnIncorrectLogin(Realm realm) { CallIfSet(onIncorrectLogin, realm); }
void ServerConnectionServices::OnLoggedInElsewhere() { CallIfSet(onLoggedInElsewhere); }
void ServerConnectionServices::SignOutFromIdSourceNetworks() { CallIfSet(signOutFromIdSourceNetworks); }
void ServerConnectionServices::ForceSaveGuestRealm() { CallIfSet(forceSaveGuestRealm); }

// ---- interface ----

std::string ServerConnectionServices::ActivePageName() { return activePageName ? activePageName() : std::string(); }
void ServerConnectionServices::GoToPage(const std::string& page) { CallIfSet(goToPage, page); }

void ServerConnectionServices::GoToLoginPage(LoginPageNotice notice) {
  if (goToLoginPage) {
    goToLoginPage(notice);
    return;
  }
  // The player would be left on whatever screen they were on.
  engine::Debug::LogWarning("[ServerConnection] gave up, but no login page is bound to send the player to");
}

bool ServerConnectionServices::IsNetworkErrorShown() { return isNetworkErrorShown ? isNetworkErrorShown() : false; }
void ServerConnectionServices::WaitPanelConnectionDone() { CallIfSet(waitPanelConnectionDone); }
void ServerConnectionServices::WaitPanelConnectionFailed() { CallIfSet(waitPanelConnectionFailed); }

void ServerConnectionServices::ShowWaitingMiniPanel(const std::string& text, int32_t priority) {
  CallIfSet(showWaitingMiniPanel, text, priority);
}
void ServerConnectionServices::RemoveWaitingMiniPanel(const std::string& text) { CallIfSet(removeWaitingMiniPanel, text); }
void ServerConnectionServices::RemovePanelsOfflineMode() { CallIfSet(removePanelsOfflineMode); }

// ---- player record ----

LoginData ServerConnectionServices::GetLoginData() {
  if (loginData) return loginData();
  // The player record holds what the login step filled in.
  LoginData login;
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return login;
  const PlayerData::LoginData& stored = player->loginData;
  login.realm = static_cast<protocol::create_session::realm_enum>(static_cast<int32_t>(stored.realm));
  if (!protocol::create_session::realm_enum_IsValid(login.realm)) login.realm = protocol::create_session::Guest;
  // An empty value is left out of the request rather than sent empty.
  auto given = [](const std::string& value) { return value.empty() ? std::nullopt : std::optional<std::string>(value); };
  login.push_notification_token = given(stored.push_notification_token);
  login.authentication_token = given(stored.authentication_token);
  login.alternate_token = given(stored.alternate_token);
  login.username = given(stored.username);
  login.password = given(stored.password);
  login.refresh_token = given(stored.refresh_token);
  login.offlineMode = stored.offlineMode;
  return login;
}
bool ServerConnectionServices::IsOfflineMode() { return GetLoginData().offlineMode; }

std::optional<protocol::locale_info> ServerConnectionServices::LocaleInfo() {
  return localeInfo ? localeInfo() : std::nullopt;
}

std::string ServerConnectionServices::AppleFirstName() { return appleFirstName ? appleFirstName() : std::string(); }

void ServerConnectionServices::ResetAll() {
  botEnabled = {};
  isInPracticeGameplay = {};
  isInCareerMode = {};
  resetGameplay = {};
  onConnectionLost = {};
  onChangingToPage = {};
  fakeServerReceive = {};
  gameplayOnDisconnected = {};
  isInHardTutorial = {};
  maxPingInactivityTime = {};
  minPingInactivityTime = {};
  generalParameterInt = {};
  setupBuildConfigs = {};
  buildServerCategoryKey = {};
  onSessionGroups = {};
  loginWithLastUsedCredentials = {};
  abortLogin = {};
  clearDeferredLogin = {};
  startDeferredLogin = {};
  onHostChanged = {};
  recordSession = {};
  onIncorrectLogin = {};
  onLoggedInElsewhere = {};
  signOutFromIdSourceNetworks = {};
  forceSaveGuestRealm = {};
  activePageName = {};
  goToPage = {};
  goToLoginPage = {};
  isNetworkErrorShown = {};
  waitPanelConnectionDone = {};
  waitPanelConnectionFailed = {};
  showWaitingMiniPanel = {};
  removeWaitingMiniPanel = {};
  removePanelsOfflineMode = {};
  loginData = {};
  localeInfo = {};
  appleFirstName = {};
}

}  // namespace net
