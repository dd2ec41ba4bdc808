#include "platform/AppleSignIn.h"

#include <utility>

namespace platform {

DesktopAppleSignIn::DesktopAppleSignIn(PostToMainThread post)
    : scripted_(
          std::move(post), "DesktopAppleSignIn",
          [](SignInAnswer answer, Session& session) {
            AppleSignInAnswer result;
            if (answer == SignInAnswer::SignedIn) {
              session.signedIn = true;
              result.successful = true;
              result.credentials = session.identity;
            } else if (answer == SignInAnswer::Cancelled) {
              result.errorCode = kErrorCancelled;
              result.errorMessage = "cancelled by the player";
            } else {
              result.errorCode = kErrorFailed;
              result.errorMessage = "sign-in failed";
            }
            return result;
          },
          // A device without Sign in with Apple refuses at once.
          [](SignInAnswer answer, const Session& session) {
            return session.supported ? answer : SignInAnswer::Failed;
          }) {}

bool DesktopAppleSignIn::IsSupported() const {
  return scripted_.With([](const Session& s) { return s.supported; });
}

void DesktopAppleSignIn::SignIn(SignInCallback callback) { scripted_.Attempt(std::move(callback)); }

void DesktopAppleSignIn::SignOut() {
  scripted_.SignOut([](Session& s) { s.signedIn = false; });
}

void DesktopAppleSignIn::GetSignInStatus(StatusCallback callback) {
  scripted_.PostToGame(
      [](Session& s) { return std::make_pair(s.signedIn, s.signedIn ? s.identity.userId : std::string()); },
      [callback = std::move(callback)](const std::pair<bool, std::string>& status) {
        if (callback) callback(status.first, status.second);
      });
}

void DesktopAppleSignIn::SetSupported(bool supported) {
  scripted_.With([&](Session& s) { s.supported = supported; });
}

void DesktopAppleSignIn::SetIdentity(const AppleSignInCredentials& credentials) {
  scripted_.With([&](Session& s) { s.identity = credentials; });
}

void DesktopAppleSignIn::SetDefaultAnswer(SignInAnswer answer) { scripted_.SetDefaultAnswer(answer); }
void DesktopAppleSignIn::QueueAnswer(SignInAnswer answer) { scripted_.QueueAnswer(answer); }
bool DesktopAppleSignIn::CompletePending(SignInAnswer answer) { return scripted_.CompletePending(answer); }
bool DesktopAppleSignIn::HasPending() const { return scripted_.HasPending(); }
int DesktopAppleSignIn::SignInCalls() const { return scripted_.Attempts(); }
int DesktopAppleSignIn::SignOutCalls() const { return scripted_.SignOuts(); }

}  // namespace platform
