#pragma once
// What Sign in with Apple returns for one user. The identity token, the
// authorization code and the refresh token are secrets: ToString shows only
// their lengths.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "login/AppleSignInBindingsC.h"

namespace Quillon::AppleSignInFlowWrapper::Data {

using AuthorizationScope = ::AppleSignIn::AuthorizationScope;
using Bytes = std::vector<uint8_t>;

class AppleCredentials {
 public:
  // Absent fields until set (the cache fills such an entry by a merge).
  std::optional<std::string> Email;
  std::optional<std::string> FirstName;
  std::optional<std::string> FamilyName;
  std::optional<std::string> UserId;
  std::optional<std::string> UserData;
  // A set: each scope once, in the order first granted.
  std::optional<std::vector<AuthorizationScope>> AuthorizedScopes;
  std::optional<Bytes> IdentityToken;
  std::optional<Bytes> AuthorizationCode;
  std::optional<Bytes> RefreshToken;
  bool IsRealUser = false;

  // Every text empty, no scope, three empty arrays; a fresh object each call.
  static AppleCredentials NullCredentials();

  bool AreValid() const;
  bool RefreshTokenIsValid() const;

  // Merges `source` in: texts and tokens only when given, scopes, refresh
  // token and IsRealUser always. Null or this same object changes nothing.
  void UpdateFrom(const AppleCredentials* source);

  std::string ToString() const;

  // Adds a scope unless already there.
  static void AddScope(std::vector<AuthorizationScope>& scopes, AuthorizationScope scope);

  bool operator==(const AppleCredentials&) const = default;
};

// The bytes as UTF-8 text; empty for none.
std::string BytesToString(const std::optional<Bytes>& bytes);
Bytes StringToBytes(const std::string& text);

}  // namespace Quillon::AppleSignInFlowWrapper::Data
