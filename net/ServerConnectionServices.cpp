#include "net/ServerConnectionServices.h"

#include "engine/Engine.h"
#include "login/ReroraLoginFlow.h"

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

LoginData ServerConnectionServices::GetLoginData() { return loginData ? loginData() : LoginData{}; }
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
  loginData = {};
  localeInfo = {};
  appleFirstName = {};
}

}  // namespace net
