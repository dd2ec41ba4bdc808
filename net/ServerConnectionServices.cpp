#include "net/ServerConnectionServices.h"

#include "engine/Engine.h"
#include "login/ReroraLoginFlow.h"
#include "persistence/PlayerData.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace net {

namespace {

const bool kResetRegistered = (engine::OnEngineReset([] { ServerConnectionServices::ResetAll(); }), true);

}  // namespace

bool ServerConnectionServices::BotEnabled() { return botEnabled ? botEnabled() : false; }
bool ServerConnectionServices::IsInPracticeGameplay() { return isInPracticeGameplay ? isInPracticeGameplay() : false; }
bool ServerConnectionServices::IsInCareerMode() { return isInCareerMode ? isInCareerMode() : false; }

void ServerConnectionServices::ResetGameplay() {
  if (resetGameplay) resetGameplay();
}

void ServerConnectionServices::OnConnectionLost(bool forced, bool doLogin) {
  if (onConnectionLost) {
    onConnectionLost(forced, doLogin);
    return;
  }
  // Until the game controller is built: outside the practice, sign in again.
  if (IsInPracticeGameplay() && !forced) return;
  if (doLogin) ReroraLoginFlow::LoginWithLastUsedCredentials(false);
}

void ServerConnectionServices::OnChangingToPage(const std::string& page, bool immediately) {
  if (onChangingToPage) onChangingToPage(page, immediately);
}

void ServerConnectionServices::FakeServerReceive(const protocol::req& request, bool isBot) {
  if (fakeServerReceive) fakeServerReceive(request, isBot);
}

void ServerConnectionServices::GameplayOnDisconnected() {
  if (gameplayOnDisconnected) gameplayOnDisconnected();
}

int32_t ServerConnectionServices::MaxPingInactivityTime() { return maxPingInactivityTime ? maxPingInactivityTime() : 10; }
int32_t ServerConnectionServices::MinPingInactivityTime() { return minPingInactivityTime ? minPingInactivityTime() : 3; }

int32_t ServerConnectionServices::GeneralParameterInt(const std::string& name, int32_t defaultValue) {
  return generalParameterInt ? generalParameterInt(name, defaultValue) : defaultValue;
}

void ServerConnectionServices::SetupBuildConfigs() {
  if (setupBuildConfigs) setupBuildConfigs();
}

std::optional<std::string> ServerConnectionServices::BuildServerCategoryKey() {
  return buildServerCategoryKey ? buildServerCategoryKey() : std::optional<std::string>("Live");
}

void ServerConnectionServices::GoToLoginPage(LoginPageNotice notice) {
  if (goToLoginPage) {
    goToLoginPage(notice);
    return;
  }
  ReroraLoginFlow::GoToLoginPage(notice == LoginPageNotice::ServerProblems
                                     ? UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS
                                     : UINetworkError::NetworkErrorTypes::NO_NETWORK);
}

void ServerConnectionServices::WaitPanelConnectionDone() {
  if (waitPanelConnectionDone) {
    waitPanelConnectionDone();
    return;
  }
  UIWaitConnectionPanel::OnConnectionToServerDone();
}

void ServerConnectionServices::WaitPanelConnectionFailed() {
  if (waitPanelConnectionFailed) {
    waitPanelConnectionFailed();
    return;
  }
  UIWaitConnectionPanel::OnConnectionFailed();
}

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
  maxPingInactivityTime = {};
  minPingInactivityTime = {};
  generalParameterInt = {};
  setupBuildConfigs = {};
  buildServerCategoryKey = {};
  goToLoginPage = {};
  waitPanelConnectionDone = {};
  waitPanelConnectionFailed = {};
  loginData = {};
  localeInfo = {};
  appleFirstName = {};
}

}  // namespace net
