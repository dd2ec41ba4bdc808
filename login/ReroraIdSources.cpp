#include "login/ReroraIdSources.h"

#include "login/AppleSignInWrapper.h"
#include "net/ServerConnection.h"
#include "social/ReroraFacebook.h"

namespace ReroraRyLoginFlow::IdSources {

using Quillon::AppleSignInFlowWrapper::AppleSignInWrapper;

// ---- Guest ----

bool Guest::IsInitialized() const { return persistence && persistence->IsInitialized(); }

std::string Guest::AuthenticationToken() const {
  return persistence ? persistence->Data().GuestToken : std::string();
}

void Guest::LogIn(std::function<void()> callback) {
  if (callback) callback();
}

// ---- Facebook ----

bool Facebook::IsInitialized() const {
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  return facebook && facebook->IsInitialized();
}

bool Facebook::IsLoggedIn() const {
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  return facebook && facebook->IsLoggedIn();
}

std::string Facebook::AuthenticationToken() const {
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  return facebook ? facebook->Token() : std::string();
}

void Facebook::LogIn(std::function<void()> callback) {
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  if (!facebook) {
    if (callback) callback();
    return;
  }
  facebook->LogIn([callback = std::move(callback)](bool) {
    if (callback) callback();
  });
}

void Facebook::LogOut() {
  if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->LogOut();
}

// ---- Apple ----

bool Apple::IsInitialized() const {
  AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance();
  return wrapper && wrapper->IsInitialized();
}

bool Apple::IsLoggedIn() const {
  AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance();
  return wrapper && wrapper->IsLoggedIn();
}

std::string Apple::AuthenticationToken() const {
  AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance();
  return wrapper ? wrapper->AuthorizationCodeString() : std::string();
}

void Apple::LogIn(std::function<void()> callback) {
  AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance();
  if (!wrapper) {
    if (callback) callback();
    return;
  }
  // The Apple sheet covers the game: the server must not time the player out.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  wrapper->SignIn([callback = std::move(callback)](const Quillon::AppleSignInFlowWrapper::Data::AppleSignInResponse&) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
    if (callback) callback();
  });
}

void Apple::LogOut() {
  if (AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance()) wrapper->SignOut();
}

void Apple::UpdateRefreshToken(const std::string& token) {
  if (token.empty()) return;
  if (AppleSignInWrapper* wrapper = AppleSignInWrapper::Instance()) wrapper->UpdateCredentials(token);
}

}  // namespace ReroraRyLoginFlow::IdSources
