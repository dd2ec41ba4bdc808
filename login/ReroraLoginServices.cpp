/*
 * Forwards what the login flow needs from the rest of the game to replaceable function hooks. An
 * empty hook is never called, which would throw std::bad_function_call; the method does nothing,
 * logs a warning or returns a fallback instead. ResetAll empties the hooks again on an engine
 * reset.
 */
#include "login/ReroraLoginServices.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace ReroraRyLoginFlow {

namespace {

// Initialised for its side effect: the comma expression registers the reset and then yields true.
const bool kResetRegistered = (engine::OnEngineReset([] { LoginServices::ResetAll(); }), true);

}  // namespace

void LoginServices::SendUpgradeGuestRequest(IdSource target, const std::string& token, const std::string& firstName,
                                            UpgradeGuestCallback callback) {
  if (sendUpgradeGuestRequest) {
    sendUpgradeGuestRequest(target, token, firstName, std::move(callback));
    return;
  }
  // The callback is not invoked on this path, so the caller gets no answer and must rely on its
  // own time limit.
  engine::Debug::LogWarning("[Login] no link request available; the link attempt will time out");
}

void LoginServices::InvalidateUpgradeGuestRequest() {
  if (invalidateUpgradeGuestRequest) invalidateUpgradeGuestRequest();
}

void LoginServices::LinkEnded() {
  if (linkEnded) linkEnded();
}

void LoginServices::SetInitSessionStateArrived(bool value) {
  if (setInitSessionStateArrived) setInitSessionStateArrived(value);
}

void LoginServices::RequestUserAvatarAgain() {
  if (requestUserAvatarAgain) requestUserAvatarAgain();
}

void LoginServices::ShowLoginFinalFeedbackPopup() {
  if (showLoginFinalFeedbackPopup) showLoginFinalFeedbackPopup();
}

void LoginServices::OnAppleLoginError() {
  if (onAppleLoginError) onAppleLoginError();
}

void LoginServices::OnFacebookLoginError() {
  if (onFacebookLoginError) onFacebookLoginError();
}

void LoginServices::GentlyDismissConnectionPanel() {
  if (gentlyDismissConnectionPanel) gentlyDismissConnectionPanel();
}

void LoginServices::AskYesNo(const YesNoPanelConfig& config, std::function<void(bool yes)> answer) {
  if (askYesNo) {
    askYesNo(config, std::move(answer));
    return;
  }
  engine::Debug::LogWarning("[Login] no yes/no panel for \"" + config.titleKey + "\"; taken as no");
  // Answered within the call itself, so the caller must be ready for the reply before AskYesNo
  // returns.
  if (answer) answer(false);
}

float LoginServices::GeneralParameterFloat(const std::string& name, float defaultValue) {
  // The default is also handed to the hook, which can return it for a name it does not know.
  return generalParameterFloat ? generalParameterFloat(name, defaultValue) : defaultValue;
}

std::string LoginServices::RemoteNotificationToken() {
  return remoteNotificationToken ? remoteNotificationToken() : std::string();
}

void LoginServices::ResetLocalProducts() {
  if (resetLocalProducts) resetLocalProducts();
}

// A new hook needs a line here, or it would outlive the reset along with whatever it captured.
void LoginServices::ResetAll() {
  sendUpgradeGuestRequest = {};
  invalidateUpgradeGuestRequest = {};
  linkEnded = {};
  setInitSessionStateArrived = {};
  requestUserAvatarAgain = {};
  showLoginFinalFeedbackPopup = {};
  onAppleLoginError = {};
  onFacebookLoginError = {};
  gentlyDismissConnectionPanel = {};
  askYesNo = {};
  generalParameterFloat = {};
  remoteNotificationToken = {};
  resetLocalProducts = {};
}

}  // namespace ReroraRyLoginFlow
