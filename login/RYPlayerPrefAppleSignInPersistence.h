#pragma once
// Apple sign-in records on the device. The current Apple user's identifier is
// a plain shared preference; each user's record (which carries the identity
// token, the code and the refresh token) is kept encrypted in the protected
// store under "ppk_asi_cdls_" and the identifier, never in a plain file. A
// plain record left under that key in the shared store (an older install) is
// still read, and moved into the protected store.

#include <filesystem>
#include <memory>
#include <string>

#include "login/AppleSignInPersistence.h"
#include "platform/ProtectedStore.h"

namespace Quillon::AppleSignInFlowWrapper::Persistence {

class RYPlayerPrefAppleSignInPersistence : public AppleSignInPersistence {
 public:
  static constexpr const char* KEY_USER_ID = "ppk_asi_uid";
  static constexpr const char* KEY_CREDENTIALS_HEADER = "ppk_asi_cdls_";

  // The login's protected folder under the persistent data folder.
  RYPlayerPrefAppleSignInPersistence();
  explicit RYPlayerPrefAppleSignInPersistence(std::filesystem::path protectedFolder);

  std::string LoadCurrentUserId() override;
  void SaveCurrentUserId(const std::string& userId) override;
  void ClearCurrentUserId() override;
  // A record that does not read (wrong kind of field, bad Base64) is logged
  // without its contents and reads as none; the record itself is kept.
  Data::AppleCredentials LoadCredentials(const std::string& userId) override;
  void SaveCredentials(const Data::AppleCredentials& credentials) override;

 private:
  std::string ReadRecord(const std::string& key);

  std::unique_ptr<platform::ProtectedStore> store_;
};

}  // namespace Quillon::AppleSignInFlowWrapper::Persistence
