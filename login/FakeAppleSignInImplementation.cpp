#include "login/FakeAppleSignInImplementation.h"

#include <string>

namespace Quillon::AppleSignInFlowWrapper::Implementations {

namespace {

// Deterministic text of `length` characters from `alphabet`.
std::string Pattern(size_t length, const std::string& alphabet, uint32_t seed) {
  std::string text;
  uint32_t x = seed;
  for (size_t i = 0; i < length; ++i) {
    x = x * 1103515245u + 12345u;
    text.push_back(alphabet[(x >> 8) % alphabet.size()]);
  }
  return text;
}

const std::string kHex = "0123456789abcdef";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three base64url parts joined by points, `length` characters in all.
std::string WebToken(size_t length, uint32_t seed) {
  const size_t head = 36;
  const size_t signature = 86;
  return Pattern(head, kBase64Url, seed) + "." + Pattern(length - head - signature - 2, kBase64Url, seed + 1) + "." +
         Pattern(signature, kBase64Url, seed + 2);
}

}  // namespace

Data::AppleCredentials FakeAppleSignInImplementation::TestCredentials() {
  Data::AppleCredentials c = Data::AppleCredentials::NullCredentials();
  c.Email = "fake.user@test.desk";
  c.FirstName = "Testfirstname";
  c.FamilyName = "Testfamilyname";
  c.UserId = "000123." + Pattern(32, kHex, 3) + ".0456";
  c.IdentityToken = Data::StringToBytes(WebToken(832, 10));
  c.AuthorizationCode = Data::StringToBytes(Pattern(33, kHex, 20) + ".0." + Pattern(4, kLower, 21) + "." +
                                            Pattern(22, kBase64Url, 22));
  c.RefreshToken = Data::StringToBytes(WebToken(264, 30));
  c.IsRealUser = false;
  return c;
}

FakeAppleSignInImplementation::FakeAppleSignInImplementation() : credentials(TestCredentials()) {}

void FakeAppleSignInImplementation::SignIn(SignInCallback callback) {
  currentCredentials = credentials;
  if (callback) callback(Data::AppleSignInResponse::CreateForSignedInCredentials(currentCredentials));
}

void FakeAppleSignInImplementation::SignOut() { currentCredentials = Data::AppleCredentials::NullCredentials(); }

void FakeAppleSignInImplementation::GetSignInStatus(StatusCallback callback) {
  if (!callback) return;
  callback(currentCredentials.AreValid() ? Data::AppleSignInStatusResponse::CreateForSignedInCredentials(currentCredentials)
                                         : Data::AppleSignInStatusResponse::NullResponse());
}

void FakeAppleSignInImplementation::UpdateCredentials(const Data::AppleCredentials* credentials) {
  currentCredentials.UpdateFrom(credentials);
}

}  // namespace Quillon::AppleSignInFlowWrapper::Implementations
