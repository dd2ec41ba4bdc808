#pragma once
// For a device without Sign in with Apple: every request fails at once.

#include "login/AppleSignInImplementation.h"

namespace Quillon::AppleSignInFlowWrapper::Implementations {

class StubAppleSignInImplementation : public AppleSignInImplementation {
 public:
  void SignIn(SignInCallback callback) override {
    if (callback) callback(Data::AppleSignInResponse::NullResponse());
  }
  bool IsSupported() override { return false; }
  void SignOut() override {}
  void GetSignInStatus(StatusCallback callback) override {
    if (callback) callback(Data::AppleSignInStatusResponse::NullResponse());
  }
  void UpdateCredentials(const Data::AppleCredentials* /*credentials*/) override {}
};

}  // namespace Quillon::AppleSignInFlowWrapper::Implementations
