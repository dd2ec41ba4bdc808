/*
 * Connects the game's pages, player data, server connection and social networks to the base
 * LoginFlow. A page login shows the waiting panel and goes through StartWrappedLoginFlow, while a
 * re-login goes through LoginWithLastUsedCredentials, which picks between the last-used graph and
 * the login page. When the server opens a session, RecordSession decides whether it belongs to the
 * running request or to an earlier one. The static entry points look the component up through
 * Instance() and have to cope with null. A login deferred to the next session state sits in a
 * single slot that StartDeferredLogin empties before it starts the flow.
 */
#include "login/ReroraLoginFlow.h"

#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "login/AppleSignInWrapper.h"
#include "login/ReroraIdSourceLoginFlowConfigurator.h"
#include "login/ReroraIdSources.h"
#include "login/ReroraLastUsedCredentialLoginFlowConfigurator.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginServices.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/session.pb.h"
#include "protocol/session_state.pb.h"
#include "social/ReroraFacebook.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"

namespace {

constexpr const char* kLoginPage = "LoginPage";

struct Counts {
  int32_t logins = 0;
};

// The reset callback is registered on the first call only. It calls Current() again, so it has to
// run after both statics are initialised; re-entering during that initialisation is undefined
// behaviour.
Counts& Current() {
  static Counts counts;
  static const bool registered = (engine::OnEngineReset([] {
                                    Current() = Counts{};
                                    ReroraLoginFlow::TeaseFacebookInLoginPage = false;
                                  }),
                                  true);
  (void)registered;
  return counts;
}

// A live GameManager decides alone, even when it says no; the connection's hook is asked only when
// there is none.
bool InPracticeGameplay() {
  if (GameManager* game = GameManager::Instance()) return game->IsInPracticeGameplay();
  return net::ServerConnectionServices::IsInPracticeGameplay();
}

}  // namespace

// The cast gives null both when no flow exists and when the registered flow is of another type, so
// callers test the result.
ReroraLoginFlow* ReroraLoginFlow::Instance() {
  return dynamic_cast<ReroraLoginFlow*>(Quillon::RYLoginFlow::LoginFlow::Instance());
}

// ---- what LoginFlow asks of the game ----

std::unique_ptr<Quillon::RYLoginFlow::Persistence::LoginDataPersistence> ReroraLoginFlow::CreateLoginDataPersistence() {
  return std::make_unique<ReroraRyLoginFlow::ReroraLoginDataPersistence>();
}

std::unique_ptr<Quillon::RYLoginFlow::Configurators::LoginFlowConfigurator> ReroraLoginFlow::CreateConfigurator(
    Configurator kind) {
  switch (kind) {
    case Configurator::LastUsedCredential:
      return std::make_unique<ReroraRyLoginFlow::ReroraLastUsedCredentialLoginFlowConfigurator>();
    case Configurator::IdSourceLogin:
      return std::make_unique<ReroraRyLoginFlow::ReroraIdSourceLoginFlowConfigurator>();
  }
  // Kinds without a case above get a configurator that does nothing, so the caller never receives
  // null.
  return std::make_unique<Quillon::RYLoginFlow::Configurators::NoOpLoginFlowConfigurator>();
}

ReroraLoginFlow::IdSourceMap ReroraLoginFlow::CreateLoginIdSources() {
  return {{IdSource::Guest, std::make_shared<ReroraRyLoginFlow::IdSources::Guest>(GetPersistence())},
          {IdSource::Facebook, std::make_shared<ReroraRyLoginFlow::IdSources::Facebook>()},
          {IdSource::Apple, std::make_shared<ReroraRyLoginFlow::IdSources::Apple>()}};
}

// Takes a plain integer so that the protocol enum and the realm kept in PlayerData share one
// mapping. A realm outside the three cases becomes None.
ReroraLoginFlow::IdSource ReroraLoginFlow::ConvertRealmToIdSource(int32_t realm) {
  switch (realm) {
    case protocol::create_session::Guest: return IdSource::Guest;
    case protocol::create_session::Facebook: return IdSource::Facebook;
    case protocol::create_session::Apple: return IdSource::Apple;
    default: return IdSource::None;
  }
}

// Answers from the realm of the signed-in player, not from the stored last-used identity; the two
// can differ while a login is under way.
ReroraLoginFlow::IdSource ReroraLoginFlow::GetCurrentIdSource() {
  PlayerData* player = PlayerData::Instance();
  if (!player) return IdSource::None;
  return ConvertRealmToIdSource(static_cast<int32_t>(player->loginData.realm));
}

void ReroraLoginFlow::RecordSession(const protocol::session_state& session,
                                    std::optional<protocol::create_session::realm_enum> realmSent,
                            const std::string& alternateToken) {
  Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance();
  if (flow == nullptr) return;
  const std::string& authentication = session.authentication_token();
  // The alternate token the connection says to keep (none when the session used it).
  const std::string& alternate = alternateToken;
  const std::string& refresh = session.refresh_token();
  const Quillon::RYLoginFlow::LoginFlowStatePtr& request = flow->StateOfInProgressLoginRequest();
  // A request in progress outranks the current identity. If a Guest session was sent and a
  // Facebook login started before the answer, expected is Facebook and sent is Guest, so the
  // mismatch branch below stores the tokens as Guest.
  const IdSource expected = request ? request->GetLogInTarget() : flow->CurrentId();
  // Without a realm the session is taken to be the expected one, so the comparison below always
  // matches.
  const IdSource sent = realmSent ? ConvertRealmToIdSource(static_cast<int32_t>(*realmSent)) : expected;
  if (sent == expected) {
    flow->OnConnectionStarted(authentication, alternate, refresh);
    return;
  }
  // The session answers an earlier create_session than the flow now asks
  // for: it is stored as what was sent, and the running flow, if any, goes on.
  engine::Debug::LogWarning("[Login] session opened as " + Quillon::RYLoginFlow::IdSourceName(sent) +
                            " while the login flow expects " + Quillon::RYLoginFlow::IdSourceName(expected) +
                            "; stored as " + Quillon::RYLoginFlow::IdSourceName(sent));
  if (Quillon::RYLoginFlow::Persistence::LoginDataPersistence* persistence = flow->GetPersistence()) {
    persistence->SaveSessionData(sent, authentication, alternate);
  }
  // SaveSessionData has no parameter for the refresh token, so an Apple session hands it to its
  // identity source separately.
  if (sent == IdSource::Apple) flow->GetLoginIdSourceNetwork(IdSource::Apple)->UpdateRefreshToken(refresh);
}

void ReroraLoginFlow::StartDeferredLogin() {
  ReroraLoginFlow* flow = Instance();
  if (flow == nullptr) return;
  // A copy, not a reference: the clearing call below overwrites the member that the accessor
  // returns.
  const LoginRequest request = flow->loginRequestToTriggerAtNextSessionState();
  if (!request.requestIsActive) return;
  // Cleared before the start, because a request left active would make later calls of
  // LoginWithLastUsedCredentials return without signing in.
  ClearLoginRequestForTheNextSessionState();
  flow->StartWrappedLoginFlow(request.idSource);
}

// Passes true as comingFromLogin for the social realms. Guest and unmapped realms take the default
// branch, where false lets practice play carry on without a network.
void ReroraLoginFlow::ReloginAfterIncorrectLogin(protocol::create_session::realm_enum realm) {
  ReroraLoginFlow* flow = Instance();
  if (flow == nullptr) return;
  switch (ConvertRealmToIdSource(static_cast<int32_t>(realm))) {
    case IdSource::Facebook:
      flow->LoginWithFacebook(true, false);
      break;
    case IdSource::Apple:
      flow->OnIncorrectLogin();
      flow->LoginWithApple(true, false);
      break;
    default:
      flow->OnIncorrectLogin();
      LoginWithLastUsedCredentials(false);
      break;
  }
}

// Reached through the virtual call of the base. Code that must keep the feedback calls
// LoginFlow::AbortFlow by its qualified name instead.
void ReroraLoginFlow::AbortFlow() {
  engine::Debug::Log("### SLF - Abort");
  FinalFeedbackToShowAtSuccess = FinalFeedback::None;
  LoginFlow::AbortFlow();
}

// ---- class-wide entry points ----

void ReroraLoginFlow::Abort() {
  // The qualified name is required: this static hides the base Abort, so a plain flow->Abort()
  // would call itself without end.
  if (ReroraLoginFlow* flow = Instance()) flow->LoginFlow::Abort();
}

void ReroraLoginFlow::ClearLoginRequestForTheNextSessionState() {
  ReroraLoginFlow* flow = Instance();
  if (!flow) return;
  engine::Debug::Log("### SLF - ClearLoginRequestForTheNextSessionState");
  flow->loginRequestToTriggerAtNextSessionState_ = LoginRequest::CreateInactive();
}

// Clean-up comes first and happens on every path: the lost-connection panels, an ongoing Lucky
// Shot challenge and the running flow are gone even if no login follows.
void ReroraLoginFlow::LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) {
  UIRoot::RemovePanelsConnectionLost(true);
  if (LuckyShotManager* luckyShot = LuckyShotManager::Instance())
    if (luckyShot->ChallengeOnGoing) luckyShot->QuitLuckyShot(false, true);
  ReroraLoginFlow* flow = Instance();
  // The base abort: a pending link feedback survives a re-login.
  if (flow) flow->LoginFlow::AbortFlow();

  const bool reachable = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  // With the network reachable the argument has no effect. Without it, practice play and false
  // still sign in, while practice play and true fall through to the error and the login page.
  if (reachable || (InPracticeGameplay() && !forceDisconnectionOnInternetNotReachable)) {
    // The deferred login runs at the next session state instead.
    if (flow && flow->loginRequestToTriggerAtNextSessionState_.requestIsActive) return;
    // Counted after the deferred-login check, so a call that leaves the work to the next session
    // state does not raise the number.
    ++Current().logins;
    if (flow) {
      flow->StartLoginFlowWithLastUsedCredentials();
    } else if (ServerConnection* connection = ServerConnection::Instance()) {
      // Without the flow component (tools, connection tests) the server step runs alone.
      connection->WrappedLoginToServer();
    }
    return;
  }
  // The game controller hears of the loss after the panel and before the page.
  UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::NO_NETWORK);
  net::ServerConnectionServices::OnConnectionLost(false, false);
  // NONE, because the NO_NETWORK panel is already up and passing the error again would show it
  // twice.
  GoToLoginPage(UINetworkError::NetworkErrorTypes::NONE);
}

void ReroraLoginFlow::GoToLoginPage(UINetworkError::NetworkErrorTypes error) {
  if (error != UINetworkError::NetworkErrorTypes::NONE) UIRoot::ShowNetworkError(error);
  TeaseFacebookInLoginPage = false;
  net::ServerConnectionServices::OnChangingToPage(kLoginPage, false);
  UIManager::GoToPage(kLoginPage);
}

// ---- requests of the pages ----

void ReroraLoginFlow::LoginWithFacebook(bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing) {
  engine::Debug::Log("### SLF - LoginWithFacebook");
  // The panel goes up before the flow starts, since a flow can run steps inside
  // StartWrappedLoginFlow and a later call would put the panel over their result.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Facebook, comingFromLogin,
                                  shouldGoToOptionsPageWhenClosing);
  StartWrappedLoginFlow(IdSource::Facebook);
}

void ReroraLoginFlow::LoginWithApple(bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing) {
  engine::Debug::Log("### SLF - LoginWithApple");
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Apple, comingFromLogin,
                                  shouldGoToOptionsPageWhenClosing);
  StartWrappedLoginFlow(IdSource::Apple);
}

void ReroraLoginFlow::LoginAsGuest() {
  engine::Debug::Log("### SLF - LoginAsGuest");
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  StartWrappedLoginFlow(IdSource::Guest);
}

void ReroraLoginFlow::StartWrappedLoginFlow(IdSource source) {
  engine::Debug::Log("### SLF - StartWrappedLoginFlow - source: " + Quillon::RYLoginFlow::IdSourceName(source));
  // Lowered before the start, so that steps running inside StartLoginFlow already see it down and
  // an arrival reported by them is not wiped out.
  ReroraRyLoginFlow::LoginServices::SetInitSessionStateArrived(false);
  StartLoginFlow(source);
}

// The stream is closed only after the identities are signed out and the local products reset, and
// the login page opens last, when none of the old login is left to act on.
void ReroraLoginFlow::LogOut() {
  engine::Debug::Log("### SLF - LogOut");
  LoginFlow::LogOut();
  SignOutFromIdSourceNetworks();
  ReroraRyLoginFlow::LoginServices::ResetLocalProducts();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->CloseSSLStream();
  GoToLoginPage(UINetworkError::NetworkErrorTypes::NONE);
}

// Static and independent of the flow component; a network whose instance does not exist is
// skipped.
void ReroraLoginFlow::SignOutFromIdSourceNetworks() {
  if (auto* apple = Quillon::AppleSignInFlowWrapper::AppleSignInWrapper::Instance()) apple->SignOut();
  if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->LogOut();
}

void ReroraLoginFlow::RequestLoginAtNextSessionState(IdSource idSource) {
  engine::Debug::Log("### SLF - RequestLoginAtNextSessionState");
  // There is one slot, so a second request replaces the first.
  loginRequestToTriggerAtNextSessionState_ = LoginRequest::Create(idSource);
}

// Clears the networks and the stored credentials but leaves the player's login data and the
// current identity alone, so the open session continues.
void ReroraLoginFlow::ClearDataOnUserDeletion() {
  SignOutFromIdSourceNetworks();
  if (GetPersistence()) GetPersistence()->OnHostChanged();
}

// Goes back to zero on an engine reset, so callers compare two readings rather than rely on an
// absolute number.
int32_t ReroraLoginFlow::LoginCount() { return Current().logins; }

ENGINE_REGISTER_TYPE(ReroraLoginFlow, engine::Component);
