// The platform sign-in's stored credentials: the record of one Apple user in
// the protected store (a JSON object of texts, scopes and tokens), read back
// at every start as the sign-in does. Input: the record's stored text. A
// record that reads is the user's, and saving it and reading it again gives
// the same tokens and scopes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "platform/ProtectedStore.h"

namespace {
using Quillon::AppleSignInFlowWrapper::Data::AppleCredentials;
using Quillon::AppleSignInFlowWrapper::Persistence::RYPlayerPrefAppleSignInPersistence;
constexpr const char* kUser = "000123.apple.user";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  const std::filesystem::path folder = engine.persistentPath() / "login_protected";
  platform::ProtectedStore(folder).Set(std::string(RYPlayerPrefAppleSignInPersistence::KEY_CREDENTIALS_HEADER) + kUser,
                                       fuzz::AsText(data, size));
  RYPlayerPrefAppleSignInPersistence persistence(folder);
  const AppleCredentials read = persistence.LoadCredentials(kUser);
  (void)read.AreValid();
  (void)read.RefreshTokenIsValid();
  (void)read.ToString();
  if (read == AppleCredentials::NullCredentials()) return 0;
  if (read.UserId != kUser) fuzz::Fail("a stored record read as another user's");
  // What signs the player in survives a save whole; texts may come back tidied (a byte that is
  // no UTF-8 cannot travel in JSON).
  persistence.SaveCredentials(read);
  const AppleCredentials again = persistence.LoadCredentials(kUser);
  if (again.UserId != read.UserId || again.IdentityToken != read.IdentityToken ||
      again.AuthorizationCode != read.AuthorizationCode || again.RefreshToken != read.RefreshToken ||
      again.AuthorizedScopes != read.AuthorizedScopes || again.IsRealUser != read.IsRealUser) {
    fuzz::Fail("the sign-in's tokens or scopes changed through a save");
  }
  return 0;
}
