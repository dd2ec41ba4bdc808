#pragma once
// The one object through which the game signs in with Apple. It works over
// one implementation, made when the shared store has loaded: the one the
// composition root's factory makes (the device's plug-in), else the stub of a
// device without Sign in with Apple. Answers reach the caller one frame after
// the implementation gave them, on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "login/AppleSignInImplementation.h"
#include "platform/ScriptedSignIn.h"

namespace Quillon::AppleSignInFlowWrapper {

class AppleSignInWrapper : public engine::MonoBehaviour {
 public:
  using SignInCallback = std::function<void(const Data::AppleSignInResponse&)>;
  // Makes the implementation; the argument is the wrapper's revocation action.
  using ImplementationFactory =
      std::function<std::unique_ptr<AppleSignInImplementation>(std::function<void()> onCredentialsRevoked)>;

  // Unset: the stub.
  static inline ImplementationFactory createImplementation;

  static AppleSignInWrapper* Instance() { return instance_; }
  // At engine teardown: no wrapper, no factory.
  static void ResetStatics();

  bool IsInitialized() const { return isInitialized_; }
  bool IsLoggedIn() const { return isLoggedIn_; }
  bool IsSupported() const { return implementation_ && implementation_->IsSupported(); }
  std::string AuthorizationCodeString() const { return Data::BytesToString(credentials_.AuthorizationCode); }
  std::string RefreshTokenString() const { return Data::BytesToString(credentials_.RefreshToken); }
  std::string FirstName() const { return credentials_.FirstName.value_or(std::string()); }
  const Data::AppleCredentials& Credentials() const { return credentials_; }

  void SignIn(SignInCallback callback);
  void SignOut();
  // The server's refresh token for the signed-in player.
  void UpdateCredentials(const std::string& refreshToken);
  // Apple withdrew the consent.
  void OnCredentialsRevoked();

  AppleSignInImplementation* Implementation() const { return implementation_.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Initialize();
  engine::Routine ApplyNextFrame(Data::AppleSignInResponse response, SignInCallback callback);

  static inline AppleSignInWrapper* instance_ = nullptr;

  bool isInitialized_ = false;
  bool isLoggedIn_ = false;
  std::unique_ptr<AppleSignInImplementation> implementation_;
  Data::AppleCredentials credentials_ = Data::AppleCredentials::NullCredentials();
  engine::EventToken sharedLoadedToken_ = 0;
  // Answers to a request made before the wrapper went away reach nobody.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Hands a task to the main-thread queue (any thread).
platform::PostToMainThread MainThreadPoster();

}  // namespace Quillon::AppleSignInFlowWrapper
