#pragma once
// One way of signing in with Apple under the wrapper: over the device's
// plug-in, a fixed test identity, or none at all.

#include <functional>

#include "login/AppleSignInResponse.h"

namespace Quillon::AppleSignInFlowWrapper {

class AppleSignInImplementation {
 public:
  using SignInCallback = std::function<void(const Data::AppleSignInResponse&)>;
  using StatusCallback = std::function<void(const Data::AppleSignInStatusResponse&)>;

  virtual ~AppleSignInImplementation() = default;
  virtual void SignIn(SignInCallback callback) = 0;
  virtual bool IsSupported() = 0;
  virtual void SignOut() = 0;
  virtual void GetSignInStatus(StatusCallback callback) = 0;
  virtual void UpdateCredentials(const Data::AppleCredentials* credentials) = 0;
};

}  // namespace Quillon::AppleSignInFlowWrapper
