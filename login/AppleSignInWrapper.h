#pragma once
// The one object through which the game signs in with Apple. Over the
// platform's sign-in (the desktop stand-in here); its answers arrive on the
// main thread through the task queue. Credentials are kept in memory only.

#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "platform/AppleSignIn.h"

namespace Quillon::AppleSignInFlowWrapper {

namespace Data {

struct AppleSignInResponse {
  bool IsSuccessful = false;
  platform::AppleSignInCredentials Credentials;
  static AppleSignInResponse NullResponse() { return {}; }
  static AppleSignInResponse CreateForSignedInCredentials(const platform::AppleSignInCredentials& credentials) {
    return {true, credentials};
  }
};

}  // namespace Data

class AppleSignInWrapper : public engine::MonoBehaviour {
 public:
  using SignInCallback = std::function<void(const Data::AppleSignInResponse&)>;

  static AppleSignInWrapper* Instance() { return instance_; }

  bool IsInitialized() const { return isInitialized_; }
  bool IsLoggedIn() const { return isLoggedIn_; }
  bool IsSupported() const { return implementation_ && implementation_->IsSupported(); }
  std::string AuthorizationCodeString() const { return credentials_.authorizationCode; }
  std::string RefreshTokenString() const { return credentials_.refreshToken; }
  std::string FirstName() const { return credentials_.firstName; }

  void SignIn(SignInCallback callback);
  void SignOut();
  // The server's newer refresh token for the signed-in player.
  void UpdateCredentials(const std::string& refreshToken);

  // The platform's sign-in in use (tests drive the desktop stand-in).
  platform::AppleSignIn* Implementation() const { return implementation_.get(); }
  // Replaces the implementation; the wrapper counts as initialised then.
  void SetImplementation(std::shared_ptr<platform::AppleSignIn> implementation);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline AppleSignInWrapper* instance_ = nullptr;

  bool isInitialized_ = false;
  bool isLoggedIn_ = false;
  std::shared_ptr<platform::AppleSignIn> implementation_;
  platform::AppleSignInCredentials credentials_;
  // Answers to a sign-in started before the wrapper went away reach nobody.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Hands a task to the main-thread queue (any thread).
platform::PostToMainThread MainThreadPoster();

}  // namespace Quillon::AppleSignInFlowWrapper
