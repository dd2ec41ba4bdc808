#pragma once
// Answers of an Apple sign-in and of a sign-in status query. Each factory call
// makes a new object.

#include "login/AppleCredentials.h"

namespace Quillon::AppleSignInFlowWrapper::Data {

struct AppleSignInResponse {
  bool IsSuccessful = false;
  AppleCredentials Credentials;
  static AppleSignInResponse NullResponse() { return {false, AppleCredentials::NullCredentials()}; }
  static AppleSignInResponse CreateForSignedInCredentials(const AppleCredentials& credentials) {
    return {true, credentials};
  }
};

struct AppleSignInStatusResponse {
  bool IsSignedIn = false;
  AppleCredentials Credentials;
  static AppleSignInStatusResponse NullResponse() { return {false, AppleCredentials::NullCredentials()}; }
  static AppleSignInStatusResponse CreateForSignedInCredentials(const AppleCredentials& credentials) {
    return {true, credentials};
  }
};

}  // namespace Quillon::AppleSignInFlowWrapper::Data
