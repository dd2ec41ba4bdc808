/*
 * Keeps a registry of sign-in libraries by name and implements the desktop one. The asi_ entry
 * points work on the Session inside scripted_; the two lambdas passed to it in the constructor
 * refuse attempts on an unsupported device and build the Reply, which asi_signIn unpacks into the
 * plain callback. A successful attempt adds its user to the consent set that asi_getSignInState
 * reads and Revoke empties. The remaining methods script or inspect that same state.
 */
#include "platform/AppleSignIn.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& LibrariesMutex() {
  // Built on first use, so a library can be registered even while other static objects are still
  // being initialised.
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, std::shared_ptr<AppleSignIn>>& Libraries() {
  static std::map<std::string, std::shared_ptr<AppleSignIn>> libraries;
  return libraries;
}

// Text of `length` characters drawn from `alphabet`, the same for the same seed.
std::string Filler(size_t length, const std::string& alphabet, uint32_t seed) {
  std::string text;
  text.reserve(length);
  uint32_t x = seed;
  for (size_t i = 0; i < length; ++i) {
    // The unsigned product wraps modulo 2^32, which keeps the sequence identical on every
    // platform.
    x = x * 1664525u + 1013904223u;
    // Takes the upper half because the low bits of such a generator repeat quickly. With seed 7
    // and the 64-character alphabet, x becomes 1025555898, x >> 16 is 15648, and 15648 % 64 = 32
    // picks 'g'. The alphabet must not be empty, or the remainder divides by zero.
    text.push_back(alphabet[(x >> 16) % alphabet.size()]);
  }
  return text;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

void AppleSignIn::RegisterLibrary(const std::string& name, std::shared_ptr<AppleSignIn> library) {
  std::lock_guard<std::mutex> lock(LibrariesMutex());
  if (library) {
    Libraries()[name] = std::move(library);
  } else {
    Libraries().erase(name);
  }
}

std::shared_ptr<AppleSignIn> AppleSignIn::FindLibrary(const std::string& name) {
  std::lock_guard<std::mutex> lock(LibrariesMutex());
  const auto found = Libraries().find(name);
  // The caller shares ownership, so a library found here stays alive even if it is removed from
  // the registry meanwhile.
  return found != Libraries().end() ? found->second : nullptr;
}

AppleSignInIdentity SyntheticAppleIdentity() {
  const std::string base64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  AppleSignInIdentity identity;
  identity.email = "player@desktop.test";
  identity.firstName = "Desktop";
  identity.familyName = "Player";
  identity.userId = "000000.desktop.0000";
  // Fixed seeds make the identity the same on each call. The token is 8 + 48 + 9 = 65 bytes long,
  // the code below 13 + 24 = 37.
  identity.identityToken = Bytes("desktop." + Filler(48, base64url, 7) + ".unsigned");
  identity.authorizationCode = Bytes("desktop-code." + Filler(24, base64url, 11));
  identity.authorizationScopes = "0|1";
  identity.userDetectionStatus = 2;
  return identity;
}

DesktopAppleSignIn::DesktopAppleSignIn(PostToMainThread post)
    : scripted_(
          std::move(post), "DesktopAppleSignIn",
          [](SignInAnswer answer, Session& session) {
            Reply reply;
            if (answer == SignInAnswer::SignedIn) {
              // Consent goes to the user of the scripted identity, not to the one named in
              // asi_signIn.
              session.authorized.insert(session.identity.userId);
              reply.signedIn = true;
              reply.identity = session.identity;
            } else if (answer == SignInAnswer::Cancelled) {
              // On a refusal the reply's identity stays default-built, so the callback gets empty
              // texts and no token or code.
              reply.errorCode = kErrorCancelled;
              reply.errorMessage = "cancelled by the player";
            } else {
              reply.errorCode = kErrorFailed;
              reply.errorMessage = "sign-in failed";
            }
            return reply;
          },
          // A device without Sign in with Apple refuses at once.
          [](SignInAnswer answer, const Session& session) {
            return session.supported ? answer : SignInAnswer::Failed;
          }) {
  scripted_.With([](Session& s) { s.identity = SyntheticAppleIdentity(); });
}

uint32_t DesktopAppleSignIn::asi_isSupported() {
  return scripted_.With([](const Session& s) { return s.supported ? 1u : 0u; });
}

void DesktopAppleSignIn::asi_getSignInState(const char* userId, AppleSignInStateCallback callback) {
  // The native side copies what it keeps: the caller's text is gone after the call.
  const std::string user = userId != nullptr ? userId : "";
  // Counted at the call, before the answer is delivered and even when no callback was given.
  scripted_.With([](Session& s) { ++s.statusCalls; });
  // The first lambda looks the user up in the session, and its result is passed to the second,
  // which calls back. A null id is looked up as the empty text.
  scripted_.PostToGame([user](Session& s) { return s.authorized.count(user) > 0; },
                       [user, callback](bool signedIn) {
                         if (callback) callback(user.c_str(), signedIn ? 1u : 0u, 0, "");
                       });
}

void DesktopAppleSignIn::asi_signIn(const char* userId, AppleSignInCallback callback) {
  // Keeps "no user named" (null) apart from an empty identifier; LastSignInUserId reports the
  // difference.
  std::optional<std::string> user;
  if (userId != nullptr) user = userId;
  // Recorded before the attempt, so it is known even while the attempt is held or after it was
  // refused.
  scripted_.With([&](Session& s) { s.lastSignInUserId = user; });
  scripted_.Attempt([callback](const Reply& r) {
    if (!callback) return;
    const AppleSignInIdentity& id = r.identity;
    // The pointers lead into the reply and are valid only during this call, so the receiver must
    // copy what it keeps. An empty token or code is passed as null with size 0. The detection
    // status is forced to 0 on failure, since a default-built identity carries 2.
    callback(id.email.c_str(), id.firstName.c_str(), id.familyName.c_str(), id.userId.c_str(), id.userData.c_str(),
             id.identityToken.empty() ? nullptr : id.identityToken.data(),
             static_cast<uint32_t>(id.identityToken.size()),
             id.authorizationCode.empty() ? nullptr : id.authorizationCode.data(),
             static_cast<uint32_t>(id.authorizationCode.size()), id.authorizationScopes.c_str(),
             r.signedIn ? id.userDetectionStatus : 0, r.errorCode, r.errorMessage.c_str());
  });
}

void DesktopAppleSignIn::asi_setCredentialRevokedCallback(AppleCredentialRevokedCallback callback) {
  // One callback is kept: a new one replaces the old, and null unregisters it.
  scripted_.With([callback](Session& s) { s.revoked = callback; });
}

void DesktopAppleSignIn::SetSupported(bool supported) {
  scripted_.With([&](Session& s) { s.supported = supported; });
}

void DesktopAppleSignIn::SetIdentity(const AppleSignInIdentity& identity) {
  // Changes what later sign-ins hand over but grants no consent by itself.
  scripted_.With([&](Session& s) { s.identity = identity; });
}

AppleSignInIdentity DesktopAppleSignIn::Identity() const {
  return scripted_.With([](const Session& s) { return s.identity; });
}

void DesktopAppleSignIn::Authorize(const std::string& userId) {
  scripted_.With([&](Session& s) { s.authorized.insert(userId); });
}

void DesktopAppleSignIn::Revoke() {
  scripted_.PostToGame(
      [](Session& s) {
        // Forgets the consent of every user, whether or not a callback is registered; the callback
        // is then handed to the second lambda.
        s.authorized.clear();
        return s.revoked;
      },
      [](AppleCredentialRevokedCallback revoked) {
        if (revoked) revoked();
      });
}

void DesktopAppleSignIn::SetDefaultAnswer(SignInAnswer answer) { scripted_.SetDefaultAnswer(answer); }
void DesktopAppleSignIn::QueueAnswer(SignInAnswer answer) { scripted_.QueueAnswer(answer); }
bool DesktopAppleSignIn::CompletePending(SignInAnswer answer) { return scripted_.CompletePending(answer); }
bool DesktopAppleSignIn::HasPending() const { return scripted_.HasPending(); }
int DesktopAppleSignIn::SignInCalls() const { return scripted_.Attempts(); }
int DesktopAppleSignIn::StatusCalls() const {
  return scripted_.With([](const Session& s) { return s.statusCalls; });
}
std::optional<std::string> DesktopAppleSignIn::LastSignInUserId() const {
  return scripted_.With([](const Session& s) { return s.lastSignInUserId; });
}
bool DesktopAppleSignIn::RevocationRegistered() const {
  return scripted_.With([](const Session& s) { return s.revoked != nullptr; });
}

}  // namespace platform
