#pragma once
// Signs in at once with one fixed test identity. For tests only: its token,
// code and refresh token only have the shape of Apple's and prove nothing.

#include "login/AppleSignInImplementation.h"

namespace Quillon::AppleSignInFlowWrapper::Implementations {

class FakeAppleSignInImplementation : public AppleSignInImplementation {
 public:
  FakeAppleSignInImplementation();

  void SignIn(SignInCallback callback) override;
  bool IsSupported() override { return true; }
  void SignOut() override;
  void GetSignInStatus(StatusCallback callback) override;
  void UpdateCredentials(const Data::AppleCredentials* credentials) override;

  // The fixed test set.
  static Data::AppleCredentials TestCredentials();

 private:
  Data::AppleCredentials credentials;
  Data::AppleCredentials currentCredentials = Data::AppleCredentials::NullCredentials();
};

}  // namespace Quillon::AppleSignInFlowWrapper::Implementations
