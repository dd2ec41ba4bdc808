#pragma once
// The game's login flow: the component that every part of the game calls to
// sign in, sign out or abort. It supplies the credential store, the two graphs
// and the Guest, Facebook and Apple identity sources, remembers a login to
// replay at the next session state and holds the feedback shown after a link.
//
// Abort, ClearLoginRequestForTheNextSessionState and
// LoginWithLastUsedCredentials are class-wide: the connection calls them
// whether or not the component exists yet.

#include <cstdint>
#include <optional>

#include "login/LoginFlow.h"
#include "ui/UINetworkError.h"

// Named only by reference here: the generated headers stay with the sources.
namespace protocol {
class session_state;
enum create_session_realm_enum : int;
}  // namespace protocol

class ReroraLoginFlow : public Quillon::RYLoginFlow::LoginFlow {
 public:
  enum class FinalFeedback : int32_t { None = 0, AccountLinked = 1, AccountRestored = 2 };

  struct LoginRequest {
    bool requestIsActive = false;
    IdSource idSource = IdSource::None;
    static LoginRequest CreateInactive() { return {false, IdSource::None}; }
    static LoginRequest Create(IdSource source) { return {true, source}; }
  };

  static inline bool TeaseFacebookInLoginPage = false;
  FinalFeedback FinalFeedbackToShowAtSuccess = FinalFeedback::None;

  static ReroraLoginFlow* Instance();

  // Aborts the running flow of the component, if any (the final feedback is
  // reset).
  static void Abort();
  static void ClearLoginRequestForTheNextSessionState();
  // Signs in again with the last used identity when the network is
  // reachable (or in practice play, unless forced); otherwise shows the
  // no-network error and the login page.
  static void LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable);
  // Every give-up ends here: the network-error panel of that kind (none for
  // NONE), no Facebook tease, and the login page, announced before it opens.
  static void GoToLoginPage(UINetworkError::NetworkErrorTypes error);

  void LoginWithFacebook(bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing);
  void LoginWithApple(bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing);
  void LoginAsGuest();
  void StartWrappedLoginFlow(IdSource source);
  void LogOut() override;
  static void SignOutFromIdSourceNetworks();
  void RequestLoginAtNextSessionState(IdSource idSource);
  const LoginRequest& loginRequestToTriggerAtNextSessionState() const { return loginRequestToTriggerAtNextSessionState_; }
  void ClearDataOnUserDeletion();
  static bool CanSeeAppleLogin() { return false; }

  static IdSource ConvertRealmToIdSource(int32_t realm);

  // ---- what the server connection reports ----
  // A session opened: it is stored under the identity whose realm was really
  // sent, whatever flow started or was aborted while it was on its way.
  static void RecordSession(const protocol::session_state& session,
                            std::optional<protocol::create_session_realm_enum> realmSent,
                            const std::string& alternateToken);
  // The login asked for at the next session state, if any, starts now.
  static void StartDeferredLogin();
  // The server refused the stored credentials of `realm`: they are forgotten
  // (a social identity signs in again) and the player signs in again.
  static void ReloginAfterIncorrectLogin(protocol::create_session_realm_enum realm);

  // Times the last-used graph was started (also without the component).
  static int32_t LoginCount();

 protected:
  std::unique_ptr<Quillon::RYLoginFlow::Persistence::LoginDataPersistence> CreateLoginDataPersistence() override;
  std::unique_ptr<Quillon::RYLoginFlow::Configurators::LoginFlowConfigurator> CreateConfigurator(
      Configurator kind) override;
  IdSourceMap CreateLoginIdSources() override;
  IdSource GetCurrentIdSource() override;
  void AbortFlow() override;

 private:
  LoginRequest loginRequestToTriggerAtNextSessionState_ = LoginRequest::CreateInactive();
};
