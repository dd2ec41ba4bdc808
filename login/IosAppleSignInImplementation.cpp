#include "login/IosAppleSignInImplementation.h"

#include "engine/Debug.h"

namespace Quillon::AppleSignInFlowWrapper::Implementations {

using ::AppleSignIn::AppleSignInBindingsC;
using Data::AppleCredentials;
using Data::AppleSignInResponse;
using Data::AppleSignInStatusResponse;

IosAppleSignInImplementation::IosAppleSignInImplementation(std::shared_ptr<AppleSignInPersistence> persistence,
                                                           std::function<void()> onCredentialsRevokedAction)
    : persistence(std::move(persistence)), onCredentialsRevokedAction(std::move(onCredentialsRevokedAction)) {
  AppleSignInBindingsC::SetListener(this);
  // Apple may withdraw the player's consent at any time (from the device's settings).
  AppleSignInBindingsC::SetCredentialRevokedCallback();
}

IosAppleSignInImplementation::~IosAppleSignInImplementation() {
  if (AppleSignInBindingsC::Listener() == this) AppleSignInBindingsC::SetListener(nullptr);
}

bool IosAppleSignInImplementation::IsSupported() { return AppleSignInBindingsC::IsSupported(); }

AppleCredentials IosAppleSignInImplementation::GetCurrentCredentials() {
  if (currentCredentials.AreValid()) return currentCredentials;
  const std::string userId = persistence->LoadCurrentUserId();
  if (userId.empty()) return AppleCredentials::NullCredentials();
  AppleCredentials credentials = GetCredentials(userId);
  if (!credentials.AreValid()) return AppleCredentials::NullCredentials();
  currentCredentials = credentials;
  return currentCredentials;
}

AppleCredentials IosAppleSignInImplementation::GetCredentials(const std::string& userId) {
  if (!userId.empty()) {
    const auto cached = credentialsCache.find(userId);
    if (cached != credentialsCache.end() && cached->second.AreValid()) return cached->second;
  }
  AppleCredentials loaded = persistence->LoadCredentials(userId);
  if (loaded.AreValid()) {
    credentialsCache[*loaded.UserId] = loaded;
    return loaded;
  }
  return AppleCredentials::NullCredentials();
}

AppleCredentials IosAppleSignInImplementation::UpdateCacheCredentials(const AppleCredentials& credentials) {
  if (!credentials.AreValid()) return AppleCredentials::NullCredentials();
  AppleCredentials& entry = credentialsCache[*credentials.UserId];
  entry.UpdateFrom(&credentials);
  return entry;
}

void IosAppleSignInImplementation::UpdateCurrentCredentials(const AppleCredentials& credentials) {
  const AppleCredentials merged = UpdateCacheCredentials(credentials);
  if (!merged.AreValid()) return;
  currentCredentials = merged;
  persistence->SaveCredentials(merged);
  persistence->SaveCurrentUserId(*merged.UserId);
}

void IosAppleSignInImplementation::GetSignInStatus(StatusCallback callback) {
  if (getStatusCallback) {
    engine::Debug::LogError("Apple Sign In - Trying to retrieving sign-in status while a previous operation is sill in progress.");
    if (callback) callback(AppleSignInStatusResponse::NullResponse());
    return;
  }
  const AppleCredentials current = GetCurrentCredentials();
  if (!current.AreValid()) {
    if (callback) callback(AppleSignInStatusResponse::NullResponse());
    return;
  }
  // An empty callback still marks the query as pending until the plug-in answers.
  getStatusCallback = callback ? std::move(callback) : [](const AppleSignInStatusResponse&) {};
  AppleSignInBindingsC::GetSignInStatus(*current.UserId);
}

void IosAppleSignInImplementation::OnGetSignInState(const std::string& userId, bool signedIn, int32_t errorCode,
                                                    const std::string& /*errorMessage*/) {
  AppleSignInStatusResponse response = AppleSignInStatusResponse::NullResponse();
  if (errorCode <= 0 && signedIn) response = AppleSignInStatusResponse::CreateForSignedInCredentials(GetCredentials(userId));
  StatusCallback callback = std::move(getStatusCallback);
  getStatusCallback = nullptr;
  if (callback) callback(response);
}

void IosAppleSignInImplementation::SignIn(SignInCallback callback) {
  if (signInCallback) {
    engine::Debug::LogError("Apple Sign In - Trying to signing in while a previous Sign In operation is sill in progress.");
    if (callback) callback(AppleSignInResponse::NullResponse());
    return;
  }
  // Held from here: a second sign-in during the status query is refused too.
  signInCallback = callback ? std::move(callback) : [](const AppleSignInResponse&) {};
  GetSignInStatus([this](const AppleSignInStatusResponse& status) {
    if (status.IsSignedIn && status.Credentials.RefreshTokenIsValid()) {
      SignInCallback kept = std::move(signInCallback);
      signInCallback = nullptr;
      kept(AppleSignInResponse::CreateForSignedInCredentials(status.Credentials));
      return;
    }
    std::optional<std::string> userId;
    if (status.IsSignedIn && status.Credentials.UserId) userId = status.Credentials.UserId;
    AppleSignInBindingsC::SignIn(userId);
  });
}

void IosAppleSignInImplementation::OnSignIn(const std::string& email, const std::string& firstName,
                                            const std::string& familyName, const std::string& userId,
                                            const std::string& userData,
                                            const std::optional<std::vector<uint8_t>>& identityToken,
                                            const std::optional<std::vector<uint8_t>>& authorizationCode,
                                            const std::optional<std::vector<::AppleSignIn::AuthorizationScope>>& authorizationScopes,
                                            ::AppleSignIn::UserDetectionStatus userDetectionStatus, int32_t errorCode,
                                            const std::string& /*errorMessage*/) {
  AppleSignInResponse response = AppleSignInResponse::NullResponse();
  if (errorCode <= 0) {
    AppleCredentials credentials;
    credentials.Email = email;
    credentials.FirstName = firstName;
    credentials.FamilyName = familyName;
    credentials.UserId = userId;
    credentials.UserData = userData;
    credentials.AuthorizedScopes = std::vector<Data::AuthorizationScope>();
    if (authorizationScopes) {
      for (auto scope : *authorizationScopes) AppleCredentials::AddScope(*credentials.AuthorizedScopes, scope);
    }
    credentials.IdentityToken = identityToken.value_or(Data::Bytes());
    credentials.AuthorizationCode = authorizationCode.value_or(Data::Bytes());
    credentials.RefreshToken = Data::Bytes();
    credentials.IsRealUser = userDetectionStatus == ::AppleSignIn::UserDetectionStatus::LikelyReal;
    UpdateCurrentCredentials(credentials);
    response = AppleSignInResponse::CreateForSignedInCredentials(credentials);
  }
  SignInCallback callback = std::move(signInCallback);
  signInCallback = nullptr;
  if (callback) callback(response);
}

void IosAppleSignInImplementation::UpdateCredentials(const AppleCredentials* credentials) {
  if (credentials == nullptr || !credentials->AreValid()) return;
  persistence->SaveCredentials(UpdateCacheCredentials(*credentials));
}

void IosAppleSignInImplementation::SignOut() {
  persistence->ClearCurrentUserId();
  currentCredentials = AppleCredentials::NullCredentials();
}

void IosAppleSignInImplementation::OnCredentialRevoked() {
  if (!GetCurrentCredentials().AreValid()) return;
  if (onCredentialsRevokedAction) onCredentialsRevokedAction();
}

}  // namespace Quillon::AppleSignInFlowWrapper::Implementations
