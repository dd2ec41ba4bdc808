#pragma once
// Apple credentials as the key-value record kept on the device, and back. The
// record holds no user identifier: it is part of the record's key.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Json.h"
#include "login/AppleCredentials.h"

namespace Quillon::AppleSignInFlowWrapper::Persistence {

// A record with a field of the wrong kind; the message names the key only.
class AppleCredentialsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AppleCredentialsSerialization {
 public:
  using Dictionary = Quillon::Core::Json::Dictionary;
  using Credentials = Data::AppleCredentials;

  static constexpr const char* Email = "email";
  static constexpr const char* FirstName = "first_name";
  static constexpr const char* FamilyName = "family_name";
  static constexpr const char* UserData = "user_data";
  static constexpr const char* AuthorizedScopes = "authorization_scopes";
  static constexpr const char* IdentityToken = "identity_token";
  static constexpr const char* AuthorizationCode = "authorization_code";
  static constexpr const char* RefreshToken = "refresh_token";
  static constexpr const char* IsRealUser = "is_real_user";

  // Null credentials give an empty map.
  static Dictionary ToJsonDict(const Credentials* credentials);
  // Null map gives the null credentials. Throws AppleCredentialsFormatError.
  static Credentials FromJsonDict(const std::string& userId, const Dictionary* map);

 private:
  static Quillon::Core::Json::List ConvertAuthorizationScopesToList(const std::vector<Data::AuthorizationScope>& scopes);
  static std::vector<Data::AuthorizationScope> ConvertAuthorizationScopesToHashSet(const Dictionary& map, const char* key);
  static std::optional<std::string> ParseStringValue(const Dictionary& map, const char* key);
  static int64_t ParseLongValue(const Dictionary& map, const char* key);
  static Data::Bytes ParseBytesValue(const Dictionary& map, const char* key);
};

}  // namespace Quillon::AppleSignInFlowWrapper::Persistence
