#pragma once
// Where the native Apple sign-in keeps its records between runs.

#include <string>

#include "login/AppleCredentials.h"

namespace Quillon::AppleSignInFlowWrapper {

class AppleSignInPersistence {
 public:
  virtual ~AppleSignInPersistence() = default;
  virtual std::string LoadCurrentUserId() = 0;
  virtual void SaveCurrentUserId(const std::string& userId) = 0;
  virtual void ClearCurrentUserId() = 0;
  // The null credentials when there is no readable record.
  virtual Data::AppleCredentials LoadCredentials(const std::string& userId) = 0;
  virtual void SaveCredentials(const Data::AppleCredentials& credentials) = 0;
};

}  // namespace Quillon::AppleSignInFlowWrapper
