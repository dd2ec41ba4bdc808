#pragma once
// Sign in with Apple over the device's plug-in (through the bindings), with a
// cache of credentials per Apple user and the device store behind it. The
// desktop client runs it too, over the plug-in's desktop stand-in, so that
// the shipped client takes the same path a phone takes.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "login/AppleSignInBindingsC.h"
#include "login/AppleSignInImplementation.h"
#include "login/AppleSignInPersistence.h"

namespace Quillon::AppleSignInFlowWrapper::Implementations {

class IosAppleSignInImplementation : public AppleSignInImplementation, public ::AppleSignIn::AppleSignInListenerC {
 public:
  // Registers itself as the bindings' listener and for revocation.
  IosAppleSignInImplementation(std::shared_ptr<AppleSignInPersistence> persistence,
                               std::function<void()> onCredentialsRevokedAction);
  ~IosAppleSignInImplementation() override;

  void SignIn(SignInCallback callback) override;
  bool IsSupported() override;
  void SignOut() override;
  void GetSignInStatus(StatusCallback callback) override;
  void UpdateCredentials(const Data::AppleCredentials* credentials) override;

  void OnGetSignInState(const std::string& userId, bool signedIn, int32_t errorCode,
                        const std::string& errorMessage) override;
  void OnSignIn(const std::string& email, const std::string& firstName, const std::string& familyName,
                const std::string& userId, const std::string& userData,
                const std::optional<std::vector<uint8_t>>& identityToken,
                const std::optional<std::vector<uint8_t>>& authorizationCode,
                const std::optional<std::vector<::AppleSignIn::AuthorizationScope>>& authorizationScopes,
                ::AppleSignIn::UserDetectionStatus userDetectionStatus, int32_t errorCode,
                const std::string& errorMessage) override;
  void OnCredentialRevoked() override;

  const std::map<std::string, Data::AppleCredentials>& CredentialsCache() const { return credentialsCache; }

 private:
  Data::AppleCredentials GetCurrentCredentials();
  Data::AppleCredentials GetCredentials(const std::string& userId);
  Data::AppleCredentials UpdateCacheCredentials(const Data::AppleCredentials& credentials);
  void UpdateCurrentCredentials(const Data::AppleCredentials& credentials);

  std::shared_ptr<AppleSignInPersistence> persistence;
  std::function<void()> onCredentialsRevokedAction;
  SignInCallback signInCallback;
  StatusCallback getStatusCallback;
  Data::AppleCredentials currentCredentials = Data::AppleCredentials::NullCredentials();
  std::map<std::string, Data::AppleCredentials> credentialsCache;
};

}  // namespace Quillon::AppleSignInFlowWrapper::Implementations
