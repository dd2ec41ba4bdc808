/*
 * Carries out the game's login steps: reads their time-outs from configuration, links a guest to a
 * social identity, fills in the server login data and drives the panels. The steps share the flow
 * state, which holds the login target and the tokens, and report an outcome through OnResult to
 * choose the next branch. Answers from the server or the yes/no panel come back through one
 * wrapper that drops them once the step is aborted or gone. Feedback for the player is stored on
 * the login flow by the linking and confirming steps and shown by a later one. The steps that end
 * the flow finish their own clean-up around ReroraLoginFlow::Abort.
 */
#include "login/ReroraSteps.h"

#include <utility>

#include "engine/Debug.h"
#include "login/AppleSignInWrapper.h"
#include "login/ReroraLoginServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/WaitHandover.h"

namespace ReroraRyLoginFlow::Steps {

namespace {

using Quillon::AppleSignInFlowWrapper::AppleSignInWrapper;
using FinalFeedback = ReroraLoginFlow::FinalFeedback;

void SetFinalFeedback(FinalFeedback feedback) {
  // Without a live flow the feedback is dropped, as there is nothing left that could show it.
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->FinalFeedbackToShowAtSuccess = feedback;
}

// An answer (panel or server) for a step that was aborted meanwhile reaches
// nobody.
template <class Step, class Handle>
auto Answer(Step* step, Handle handle) {
  // The weak pointer keeps a waiting callback from holding the step alive. The step must be owned
  // by a shared_ptr, or the lock below fails and each answer is dropped.
  std::weak_ptr<LoginFlowStep> weak = step->weak_from_this();
  return [weak, handle = std::move(handle)](auto&&... args) {
    // The locked pointer also keeps the step alive while the handler runs, even if the reported
    // outcome makes the flow let go of it.
    auto locked = std::static_pointer_cast<Step>(weak.lock());
    if (!locked || locked->isAborted()) return;
    handle(*locked, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

// ---- ReroraIdSourceNetworkLogin ----

float ReroraIdSourceNetworkLogin::GetInitializationTimeoutSeconds() {
  return LoginServices::GeneralParameterFloat(timeoutKey, defaultTimeoutSeconds);
}

bool ReroraIdSourceNetworkLogin::IsThereAnOngoingServerConnection() {
  ServerConnection* connection = ServerConnection::Instance();
  // Only a connection still being made counts, and only for a Facebook or Apple target; a guest
  // login gets false even while connecting.
  if (!connection || connection->CurrentState() != ClientState::Connecting) return false;
  const IdSource target = flowState_->GetLogInTarget();
  return target == IdSource::Facebook || target == IdSource::Apple;
}

// ---- ReroraLinkAttempt ----

float ReroraLinkAttempt::GetTimeoutSeconds() {
  return LoginServices::GeneralParameterFloat(timeoutKey, defaultTimeoutSeconds);
}

// There is nothing to link without a client to send through, for a guest target, or when the
// player already uses the target identity. From Guest to Apple the link is tried; from Apple to
// Apple it is skipped.
bool ReroraLinkAttempt::ShouldSkip() const {
  ServerConnection* connection = ServerConnection::Instance();
  if (!connection || connection->ClientIsNull()) return true;
  const IdSource target = flowState_->GetLogInTarget();
  return target == IdSource::Guest || flowState_->GetCurrentIdSource() == target;
}

void ReroraLinkAttempt::TriggerRequest(const std::string& token) {
  if (ShouldSkip()) {
    engine::Debug::Log("### RERORA LINK ATTEMPT - skipping...");
    OnResult("skip");
    return;
  }
  const IdSource target = flowState_->GetLogInTarget();
  std::string firstName;
  // Only Apple passes a first name along; for other targets, or without the wrapper, it stays
  // empty.
  if (target == IdSource::Apple)
    if (AppleSignInWrapper* apple = AppleSignInWrapper::Instance()) firstName = apple->FirstName();
  // Set before sending, because an answer given inside the call would otherwise find no pending
  // request and be dropped.
  requestPending_ = true;
  LoginServices::SendUpgradeGuestRequest(
      target, token, firstName,
      Answer<ReroraLinkAttempt>(this, [](ReroraLinkAttempt& step, const protocol::upgrade_guest_result& r) {
        // Past the time-out the answer has no request left to serve.
        if (!step.requestPending_) return;
        // Cleared before the result is handled, so an abort set off by the outcome does not
        // invalidate a request that was already answered.
        step.requestPending_ = false;
        step.HandleResult(r);
      }));
}

// Turns the answer into an outcome, with all token changes made before OnResult lets the flow move
// on. A success for Facebook clears the guest token, keeps the alternate token and reports
// "success" with AccountLinked. A refusal with "domain_account_linked" leaves the guest token,
// keeps the alternate token and reports "failure" with AccountRestored. Details not listed below
// end in "abort".
void ReroraLinkAttempt::HandleResult(const protocol::upgrade_guest_result& result) {
  const IdSource target = flowState_->GetLogInTarget();
  const bool success = result.result() == protocol::upgrade_guest_result::Success;
  const std::string& details = result.result_details();
  // The guest token goes only once the server confirmed the link; after a refusal the player may
  // still need it to sign in as the same guest.
  if (success && target != IdSource::Guest) {
    if (Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance())
      if (flow->GetPersistence()) flow->GetPersistence()->ClearGuestToken();
  }
  // Both cases name an account to go on with, so the tokens in the answer are kept.
  // ReroraConfirmIdentityChange empties the alternate token again if the player says no.
  if (success || details == "domain_account_linked") {
    if (target == IdSource::Apple)
      if (AppleSignInWrapper* apple = AppleSignInWrapper::Instance()) apple->UpdateCredentials(result.refresh_token());
    flowState_->SetAlternateTokenToUpdateBeforeLoggingIn(result.alternate_token());
  }
  engine::Debug::Log("### RERORA LINK ATTEMPT - result: " +
                     protocol::upgrade_guest_result::result_enum_Name(result.result()) + " - details: " + details);
  if (success) TriggerResult("success", FinalFeedback::AccountLinked);
  else if (details == "domain_account_linked") TriggerResult("failure", FinalFeedback::AccountRestored);
  else if (details == "same_domain_account_linked") TriggerResult("success", FinalFeedback::AccountRestored);
  else if (details == "no_account_linked") OnResult("not_linked_to_any_account");
  else OnResult("abort");
}

void ReroraLinkAttempt::TriggerResult(const std::string& resultId, FinalFeedback feedback) {
  // The feedback is set first, since OnResult may already run the step that shows it.
  SetFinalFeedback(feedback);
  OnResult(resultId);
}

void ReroraLinkAttempt::InvalidateRequest() {
  // Both halves matter: the flag makes a late answer return early, and the service call drops the
  // callback on the connection's side.
  requestPending_ = false;
  LoginServices::InvalidateUpgradeGuestRequest();
}

void ReroraLinkAttempt::PerformStepAbort() {
  LinkAttempt::PerformStepAbort();
  // Once the answer has arrived or the request was invalidated, there is nothing left to call off.
  if (requestPending_) InvalidateRequest();
}

// ---- ReroraEvaluatePreviousCredentials ----

float ReroraEvaluatePreviousCredentials::GetTimeOutSeconds() {
  return LoginServices::GeneralParameterFloat(timeoutKey, defaultTimeoutSeconds);
}

// ---- ReroraServerLogin ----

void ReroraServerLogin::DoLogin() {
  // The login data must be in the player record before the connection starts its login.
  SetupLoginData();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->WrappedLoginToServer();
  else engine::Debug::LogWarning("[Login] no server connection to sign in with");
}

int32_t ReroraServerLogin::ConvertLoginTargetToRealm() const {
  switch (flowState_->GetLogInTarget()) {
    case IdSource::Apple: return protocol::create_session::Apple;
    case IdSource::Facebook: return protocol::create_session::Facebook;
    // Every target other than Apple and Facebook, None included, signs in as a guest.
    default: return protocol::create_session::Guest;
  }
}

void ReroraServerLogin::SetupLoginData() {
  PlayerData* player = PlayerData::Instance();
  if (!player) {
    engine::Debug::LogWarning("[Login] no player record to fill the login data in");
    return;
  }
  const IdSource target = flowState_->GetLogInTarget();
  // Read before the realm is overwritten below; the avatar checks compare old and new. From Guest
  // (0) to Facebook (1) the avatar is fetched again, from Facebook to Facebook it is not.
  const int32_t previousRealm = static_cast<int32_t>(player->loginData.realm);
  std::string authenticationToken = flowState_->GetServerAuthenticationToken();
  std::string refreshToken;
  if (previousRealm != protocol::create_session::Facebook && target == IdSource::Facebook)
    LoginServices::RequestUserAvatarAgain();
  if (target == IdSource::Apple) {
    if (AppleSignInWrapper* apple = AppleSignInWrapper::Instance()) refreshToken = apple->RefreshTokenString();
    // With a refresh token the server signs the player in without the code.
    if (!refreshToken.empty()) authenticationToken.clear();
    if (previousRealm != protocol::create_session::Apple) LoginServices::RequestUserAvatarAgain();
  }
  std::string alternateToken;
  // Without a flow or its persistence the alternate token is sent empty.
  if (Quillon::RYLoginFlow::LoginFlow* flow = Quillon::RYLoginFlow::LoginFlow::Instance())
    if (flow->GetPersistence()) alternateToken = flow->GetPersistence()->Data().AlternateToken;

  PlayerData::LoginData& data = player->loginData;
  data.realm = static_cast<PlayerData::Realm>(ConvertLoginTargetToRealm());
  data.push_notification_token = LoginServices::RemoteNotificationToken();
  data.authentication_token = authenticationToken;
  data.alternate_token = alternateToken;
  // The record outlives a single login, so the name and password of an earlier one are emptied
  // rather than left beside the new tokens.
  data.username.clear();
  data.password.clear();
  data.offlineMode = false;
  data.refresh_token = refreshToken;
}

// ---- yes/no steps ----

void ReroraConfirmIdentityChange::PerformStep() {
  const IdSource target = flowState_->GetLogInTarget();
  // The suffix picks the texts for the identity: for Apple the title key becomes
  // "confirm_identity_change_popup_title_apple".
  const std::string suffix = target == IdSource::Apple ? "apple" : target == IdSource::Facebook ? "facebook" : "";
  YesNoPanelConfig config;
  config.titleKey = "confirm_identity_change_popup_title_" + suffix;
  config.textKey = "confirm_identity_change_popup_message_" + suffix;
  config.yesLabelKey = "continue_login";
  config.noLabelKey = "menu_cancel";
  LoginServices::AskYesNo(config, Answer<ReroraConfirmIdentityChange>(this, [](ReroraConfirmIdentityChange& step, bool yes) {
                            // Overwrites the feedback set by the link attempt, so a player who
                            // declines is not told later that an account was restored.
                            SetFinalFeedback(yes ? FinalFeedback::AccountRestored : FinalFeedback::None);
                            if (yes) {
                              step.OnResult("continue");
                              return;
                            }
                            // Drops the alternate token kept by the link attempt, so the refused
                            // account is not used for a later login.
                            step.flowState()->SetAlternateTokenToUpdateBeforeLoggingIn("");
                            step.OnResult("abort");
                          }));
}

void ReroraConfirmLogoutAndTryAgain::PerformStep() {
  YesNoPanelConfig config;
  config.titleKey = "confirm_logout_and_try_logging_again_popup_title";
  config.textKey = "confirm_logout_and_try_logging_again_popup_message";
  config.yesLabelKey = "menu_continue";
  config.noLabelKey = "menu_cancel";
  // The answer may come before this call returns: with no panel installed, the default hook
  // answers "no" at once and the step ends in "abort".
  LoginServices::AskYesNo(config,
                          Answer<ReroraConfirmLogoutAndTryAgain>(this, [](ReroraConfirmLogoutAndTryAgain& step, bool yes) {
                            // Either answer gives up the present attempt, so feedback from it must
                            // not show up after the next login.
                            SetFinalFeedback(FinalFeedback::None);
                            step.OnResult(yes ? "logout_and_try_again" : "abort");
                          }));
}

// ---- plain steps ----

void ReroraShowWaitConnectionPanel::PerformStep() {
  using Situation = UIWaitConnectionPanel::ConnectionSituation;
  Situation situation = Situation::None;
  switch (flowState_->GetLogInTarget()) {
    case IdSource::Guest: situation = Situation::Guest; break;
    case IdSource::Facebook: situation = Situation::Facebook; break;
    case IdSource::Apple: situation = Situation::Apple; break;
    // With no target the panel is still shown, with the situation None.
    case IdSource::None: break;
  }
  UIRoot::ShowWaitConnectionPanel(situation, false, false);
}

void ReroraShowLoginErrorUI::PerformStep() {
  // A guest or missing target has no error of its own to show, and the step then does nothing.
  const IdSource target = flowState_->GetLogInTarget();
  if (target == IdSource::Apple) LoginServices::OnAppleLoginError();
  else if (target == IdSource::Facebook) LoginServices::OnFacebookLoginError();
}

void ReroraAbortLogin::PerformStep() {
  // The flow signs in no more: no link runs now.
  LoginServices::LinkEnded();
  LoginServices::SetInitSessionStateArrived(true);
  // Withdraws a login request left for the next session state, or that state could start the login
  // that is being given up here.
  ReroraLoginFlow::ClearLoginRequestForTheNextSessionState();
  ReroraLoginFlow::Abort();
}

void ReroraAbortLastUsedCredentialLogin::PerformStep() {
  // The wait panel comes down before the login page opens, and the page is opened without a
  // network error to report.
  UIRoot::RemoveWaitConnectionPanel();
  ReroraLoginFlow::GoToLoginPage(UINetworkError::NetworkErrorTypes::NONE);
  ReroraLoginFlow::Abort();
}

void ReroraAbortCurrentFlowAndLogout::PerformStep() {
  // The flow signs in no more: no link runs now.
  LoginServices::LinkEnded();
  ReroraLoginFlow::Abort();
  UIRoot::RemoveWaitConnectionPanel();
  WaitHandover::End(UIWaitConnectionPanel::kSignInWait);
  // Logging out comes last, after the old flow is aborted and both the panel and the sign-in wait
  // are over.
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->LogOut();
}

void ReroraHandleOngoingServerConnection::PerformStep() {
  // Hands the target to the facade before this flow aborts, so the login follows the connection
  // already under way instead of competing with it.
  if (ReroraLoginFlow* flow = ReroraLoginFlow::Instance()) flow->RequestLoginAtNextSessionState(flowState_->GetLogInTarget());
  ReroraLoginFlow::Abort();
}

void ReroraDismissConnectionUI::PerformStep() { LoginServices::GentlyDismissConnectionPanel(); }

void ReroraTerminateFlowWithoutChangingCredentials::PerformStep() {
  // The flow signs in no more: no link runs now.
  LoginServices::LinkEnded();
  LoginServices::GentlyDismissConnectionPanel();
  // Shown before the abort; it tells the player of the feedback an earlier step stored, such as
  // AccountLinked.
  LoginServices::ShowLoginFinalFeedbackPopup();
  ReroraLoginFlow::Abort();
}

}  // namespace ReroraRyLoginFlow::Steps
