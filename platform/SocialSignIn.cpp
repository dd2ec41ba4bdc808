#include "platform/SocialSignIn.h"

#include <algorithm>
#include <utility>

namespace platform {

DesktopSocialSignIn::DesktopSocialSignIn(PostToMainThread post)
    : scripted_(std::move(post), "DesktopSocialSignIn", [](SignInAnswer answer, Session& session) {
        SocialSignInResult result;
        switch (answer) {
          case SignInAnswer::SignedIn:
            session.loggedIn = true;
            session.userId = session.configuredUserId;
            session.token = session.configuredToken;
            result.status = SocialSignInResult::Status::SignedIn;
            result.userId = session.userId;
            break;
          case SignInAnswer::Cancelled:
            result.status = SocialSignInResult::Status::Cancelled;
            result.error = "cancelled by the player";
            break;
          case SignInAnswer::Failed:
          case SignInAnswer::Hold:
            result.status = SocialSignInResult::Status::Failed;
            result.error = "sign-in failed";
            break;
        }
        return result;
      }) {}

void DesktopSocialSignIn::Initialize(InitCallback onInitialized) {
  if (!scripted_.With([](const Session& s) { return s.initializes; })) return;
  scripted_.PostToGame([](Session& s) { s.initialized = true; },
                       [onInitialized = std::move(onInitialized)] {
                         if (onInitialized) onInitialized();
                       });
}

bool DesktopSocialSignIn::IsInitialized() const {
  return scripted_.With([](const Session& s) { return s.initialized; });
}

bool DesktopSocialSignIn::IsLoggedIn() const {
  return scripted_.With([](const Session& s) { return s.loggedIn; });
}

std::string DesktopSocialSignIn::UserId() const {
  return scripted_.With([](const Session& s) { return s.userId; });
}

std::string DesktopSocialSignIn::AccessToken() const {
  return scripted_.With([](const Session& s) { return s.token; });
}

void DesktopSocialSignIn::LogIn(LogInCallback callback) { scripted_.Attempt(std::move(callback)); }

void DesktopSocialSignIn::LogOut() {
  scripted_.SignOut([](Session& s) {
    s.loggedIn = false;
    s.userId.clear();
    s.token.clear();
  });
}

void DesktopSocialSignIn::SetIdentity(const std::string& userId, const std::string& accessToken) {
  scripted_.With([&](Session& s) {
    s.configuredUserId = userId;
    s.configuredToken = accessToken;
  });
}

void DesktopSocialSignIn::SetInitializes(bool initializes) {
  scripted_.With([&](Session& s) { s.initializes = initializes; });
}

void DesktopSocialSignIn::SetDefaultAnswer(SignInAnswer answer) { scripted_.SetDefaultAnswer(answer); }
void DesktopSocialSignIn::QueueAnswer(SignInAnswer answer) { scripted_.QueueAnswer(answer); }
bool DesktopSocialSignIn::CompletePending(SignInAnswer answer) { return scripted_.CompletePending(answer); }
bool DesktopSocialSignIn::HasPending() const { return scripted_.HasPending(); }
int DesktopSocialSignIn::LogInCalls() const { return scripted_.Attempts(); }
int DesktopSocialSignIn::LogOutCalls() const { return scripted_.SignOuts(); }

bool DesktopSocialSignIn::HasPermission(const std::string& permission) const {
  if (!IsLoggedIn()) return false;
  return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

void DesktopSocialSignIn::SetGrantedPermissions(std::vector<std::string> permissions) { granted_ = std::move(permissions); }

}  // namespace platform
