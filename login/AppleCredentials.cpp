/*
 * Holds, merges and describes the values of one user's sign-in. An optional field can be absent,
 * present but empty, or filled. The validity checks and the merge of texts and tokens treat the
 * first two alike, while the defaulted equality tells them apart. The free functions at the end
 * convert between bytes and text one byte at a time, without checking the encoding.
 */
#include "login/AppleCredentials.h"

#include <algorithm>

namespace Quillon::AppleSignInFlowWrapper::Data {

namespace {

bool NonEmpty(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }
bool NonEmpty(const std::optional<Bytes>& bytes) { return bytes.has_value() && !bytes->empty(); }
size_t Length(const std::optional<Bytes>& bytes) { return bytes ? bytes->size() : 0; }
// Hands back a reference, so the fallback is a static: a local empty string would be gone before
// the caller read it.
const std::string& Text(const std::optional<std::string>& text) {
  static const std::string empty;
  return text ? *text : empty;
}

}  // namespace

AppleCredentials AppleCredentials::NullCredentials() {
  // The optionals are set to present but empty values, so the result does not equal a
  // default-constructed object, whose optionals are absent.
  AppleCredentials c;
  c.Email = c.FirstName = c.FamilyName = c.UserId = c.UserData = std::string();
  c.AuthorizedScopes = std::vector<AuthorizationScope>();
  c.IdentityToken = c.AuthorizationCode = c.RefreshToken = Bytes();
  c.IsRealUser = false;
  return c;
}

bool AppleCredentials::AreValid() const { return NonEmpty(UserId) && NonEmpty(IdentityToken) && NonEmpty(AuthorizationCode); }

bool AppleCredentials::RefreshTokenIsValid() const { return NonEmpty(RefreshToken); }

void AppleCredentials::UpdateFrom(const AppleCredentials* source) {
  if (source == nullptr || source == this) return;
  // An empty value counts as not given, so a later sign-in without an email or a name leaves the
  // earlier one in place.
  if (NonEmpty(source->Email)) Email = source->Email;
  if (NonEmpty(source->FirstName)) FirstName = source->FirstName;
  if (NonEmpty(source->FamilyName)) FamilyName = source->FamilyName;
  if (NonEmpty(source->UserId)) UserId = source->UserId;
  if (NonEmpty(source->UserData)) UserData = source->UserData;
  // Copied as it is, so absent or empty scopes in the source replace a filled list here.
  AuthorizedScopes = source->AuthorizedScopes;
  if (NonEmpty(source->IdentityToken)) IdentityToken = source->IdentityToken;
  if (NonEmpty(source->AuthorizationCode)) AuthorizationCode = source->AuthorizationCode;
  // Fresh sign-in credentials carry no refresh token: an earlier one is cleared.
  RefreshToken = source->RefreshToken;
  IsRealUser = source->IsRealUser;
}

std::string AppleCredentials::ToString() const {
  return Text(Email) + " _ " + Text(FirstName) + " _ " + Text(FamilyName) + " _ " + Text(UserId) + " _ " +
         Text(UserData) + " _ authScopes: " + std::to_string(AuthorizedScopes ? AuthorizedScopes->size() : 0) +
         " _ idToken: " + std::to_string(Length(IdentityToken)) +
         " _ authCode: " + std::to_string(Length(AuthorizationCode)) +
         " _ refToken: " + std::to_string(Length(RefreshToken)) + " _ " + (IsRealUser ? "True" : "False");
}

void AppleCredentials::AddScope(std::vector<AuthorizationScope>& scopes, AuthorizationScope scope) {
  // The linear search keeps the order of first insertion: adding Email, FullName, Email leaves
  // Email, FullName.
  if (std::find(scopes.begin(), scopes.end(), scope) == scopes.end()) scopes.push_back(scope);
}

std::string BytesToString(const std::optional<Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

Bytes StringToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace Quillon::AppleSignInFlowWrapper::Data
