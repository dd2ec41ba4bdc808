/*
 * Turns credentials into a key-value dictionary and rebuilds them from one. Texts are written as
 * they are or as null, scopes as a list of numbers, byte arrays as Base64 and the flag as 1 or 0.
 * On reading, the text, number and byte parsers give a default for a missing key and throw for a
 * value of the wrong kind, while the scope parser takes anything but a list as no scopes. The user
 * identifier is not written, so the caller passes it in when reading.
 */
#include "login/AppleCredentialsSerialization.h"

#include <type_traits>
#include <variant>

#include "platform/Base64.h"

namespace Quillon::AppleSignInFlowWrapper::Persistence {

namespace {

using Json = Quillon::Core::Json;
using Data::Bytes;

Json::Value TextValue(const std::optional<std::string>& text) { return text ? Json::Value(*text) : Json::Value(); }

std::string Base64Of(const std::optional<Bytes>& bytes) {
  return bytes ? platform::Base64::Encode(std::span<const uint8_t>(*bytes)) : std::string();
}

// A whole number of any of the reader's integer kinds.
std::optional<int64_t> WholeNumber(const Json::Value& value) {
  return std::visit(
      [](const auto& v) -> std::optional<int64_t> {
        using T = std::decay_t<decltype(v)>;
        // bool and char16_t are integral types in C++ as well, so they are excluded by name; a
        // stored bool is not read as 0 or 1.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
          return static_cast<int64_t>(v);
        } else {
          return std::nullopt;
        }
      },
      value.storage());
}

// Never returns, which lets ParseStringValue end on this call without a return statement.
[[noreturn]] void FormatError(const char* key, const char* what) {
  throw AppleCredentialsFormatError(std::string("Apple credentials: \"") + key + "\" " + what);
}

}  // namespace

Json::Dictionary AppleCredentialsSerialization::ToJsonDict(const Credentials* credentials) {
  Dictionary map;
  if (credentials == nullptr) return map;
  map.Set(Email, TextValue(credentials->Email));
  map.Set(FirstName, TextValue(credentials->FirstName));
  map.Set(FamilyName, TextValue(credentials->FamilyName));
  map.Set(UserData, TextValue(credentials->UserData));
  map.Set(AuthorizedScopes, credentials->AuthorizedScopes ? Json::Value(ConvertAuthorizationScopesToList(*credentials->AuthorizedScopes))
                                                          : Json::Value(Json::List{}));
  // An absent array and an empty one both become an empty text, so absence is lost here: after a
  // round trip the field is a present, empty array. An absent text differs, as it is written as
  // null and read back as absent.
  map.Set(IdentityToken, Base64Of(credentials->IdentityToken));
  map.Set(AuthorizationCode, Base64Of(credentials->AuthorizationCode));
  map.Set(RefreshToken, Base64Of(credentials->RefreshToken));
  map.Set(IsRealUser, int64_t{credentials->IsRealUser ? 1 : 0});
  return map;
}

Data::AppleCredentials AppleCredentialsSerialization::FromJsonDict(const std::string& userId, const Dictionary* map) {
  Credentials credentials = Credentials::NullCredentials();
  // The identifier stays empty here too; userId is used only when there is a map.
  if (map == nullptr) return credentials;
  credentials.Email = ParseStringValue(*map, Email);
  credentials.FirstName = ParseStringValue(*map, FirstName);
  credentials.FamilyName = ParseStringValue(*map, FamilyName);
  credentials.UserData = ParseStringValue(*map, UserData);
  credentials.UserId = userId;
  credentials.AuthorizedScopes = ConvertAuthorizationScopesToHashSet(*map, AuthorizedScopes);
  credentials.IdentityToken = ParseBytesValue(*map, IdentityToken);
  credentials.AuthorizationCode = ParseBytesValue(*map, AuthorizationCode);
  credentials.RefreshToken = ParseBytesValue(*map, RefreshToken);
  credentials.IsRealUser = ParseLongValue(*map, IsRealUser) != 0;
  return credentials;
}

Json::List AppleCredentialsSerialization::ConvertAuthorizationScopesToList(const std::vector<Data::AuthorizationScope>& scopes) {
  Json::List list;
  for (Data::AuthorizationScope scope : scopes) list.emplace_back(static_cast<int64_t>(scope));
  return list;
}

std::vector<Data::AuthorizationScope> AppleCredentialsSerialization::ConvertAuthorizationScopesToHashSet(
    const Dictionary& map, const char* key) {
  std::vector<Data::AuthorizationScope> scopes;
  const Json::Value* value = map.Find(key);
  const Json::List* list = value != nullptr ? value->TryAs<Json::List>() : nullptr;
  // A missing key and a value that is not a list both give no scopes, but a list with an element
  // that is not a whole number throws below.
  if (list == nullptr) return scopes;
  for (const Json::Value& element : *list) {
    const std::optional<int64_t> number = WholeNumber(element);
    if (!number) FormatError(key, "holds a scope that is not a whole number");
    // AddScope drops repeats, so a stored [1, 0, 1] reads as Email, FullName.
    Data::AppleCredentials::AddScope(scopes, static_cast<Data::AuthorizationScope>(*number));
  }
  return scopes;
}

std::optional<std::string> AppleCredentialsSerialization::ParseStringValue(const Dictionary& map, const char* key) {
  const Json::Value* value = map.Find(key);
  // A missing key gives an empty text, while an explicit null gives an absent one.
  if (value == nullptr) return std::string();
  if (value->IsNull()) return std::nullopt;
  if (const std::string* text = value->TryAs<std::string>()) return *text;
  FormatError(key, "is not a text");
}

int64_t AppleCredentialsSerialization::ParseLongValue(const Dictionary& map, const char* key) {
  const Json::Value* value = map.Find(key);
  if (value == nullptr) return 0;
  const std::optional<int64_t> number = WholeNumber(*value);
  if (!number) FormatError(key, "is not a whole number");
  return *number;
}

Data::Bytes AppleCredentialsSerialization::ParseBytesValue(const Dictionary& map, const char* key) {
  const std::optional<std::string> text = ParseStringValue(map, key);
  // Null, missing and empty texts all end here, so Base64 decoding only sees text with content.
  if (!text || text->empty()) return Bytes();
  std::optional<Bytes> bytes = platform::Base64::Decode(*text);
  if (!bytes) FormatError(key, "is not Base64");
  // The return type is the plain array and not the optional, so the move is spelled out to avoid
  // copying the bytes.
  return std::move(*bytes);
}

}  // namespace Quillon::AppleSignInFlowWrapper::Persistence
