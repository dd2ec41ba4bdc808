#pragma once
// The Sign in with Apple plug-in as the game reaches it: a native library with
// four entry points whose answers come back through plain callbacks, and the
// desktop stand-in that answers like a device that supports it. The stand-in
// delivers every callback through the post function it is given (the game's
// main-thread queue), as the plug-in must call back on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ScriptedSignIn.h"

namespace platform {

// The plug-in's callbacks, as a native library calls them. Texts are
// null-terminated UTF-8 and live only for the call.
using AppleSignInStateCallback = void (*)(const char* userId, uint32_t signedIn, int32_t errorCode,
                                          const char* errorMessage);
using AppleSignInCallback = void (*)(const char* email, const char* firstName, const char* familyName,
                                     const char* userId, const char* userData, const uint8_t* identityToken,
                                     uint32_t identityTokenSize, const uint8_t* authorizationCode,
                                     uint32_t authorizationCodeSize, const char* authorizationScopesFlatList,
                                     int32_t userDetectionStatus, int32_t errorCode, const char* errorMessage);
using AppleCredentialRevokedCallback = void (*)();

class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;

  // Non-zero when the device offers Sign in with Apple.
  virtual uint32_t asi_isSupported() = 0;
  virtual void asi_getSignInState(const char* userId, AppleSignInStateCallback callback) = 0;
  // `userId` may be null (a new sign-in).
  virtual void asi_signIn(const char* userId, AppleSignInCallback callback) = 0;
  virtual void asi_setCredentialRevokedCallback(AppleCredentialRevokedCallback callback) = 0;

  // Native libraries by name, as the bindings look them up. Null removes.
  static void RegisterLibrary(const std::string& name, std::shared_ptr<AppleSignIn> library);
  static std::shared_ptr<AppleSignIn> FindLibrary(const std::string& name);
};

// What the device's Apple account hands over on a successful sign-in.
struct AppleSignInIdentity {
  std::string email;
  std::string firstName;
  std::string familyName;
  std::string userId;
  std::string userData;
  std::vector<uint8_t> identityToken;
  std::vector<uint8_t> authorizationCode;
  // Scope numbers joined by '|'.
  std::string authorizationScopes;
  // 0 unsupported, 1 unknown, 2 likely real.
  int32_t userDetectionStatus = 2;
};

class DesktopAppleSignIn : public AppleSignIn {
 public:
  // The error codes a device reports.
  static constexpr int32_t kErrorCancelled = 1001;
  static constexpr int32_t kErrorFailed = 1004;

  // One sign-in as the stand-in answers it.
  struct Reply {
    bool signedIn = false;
    AppleSignInIdentity identity;
    int32_t errorCode = 0;
    std::string errorMessage;
  };

  // Throws std::invalid_argument without a post function.
  explicit DesktopAppleSignIn(PostToMainThread post);

  uint32_t asi_isSupported() override;
  void asi_getSignInState(const char* userId, AppleSignInStateCallback callback) override;
  void asi_signIn(const char* userId, AppleSignInCallback callback) override;
  void asi_setCredentialRevokedCallback(AppleCredentialRevokedCallback callback) override;

  void SetSupported(bool supported);
  void SetIdentity(const AppleSignInIdentity& identity);
  AppleSignInIdentity Identity() const;
  // The device remembers the player's consent for this user (as after a restart).
  void Authorize(const std::string& userId);
  // Apple withdrew the consent: the revocation callback, if registered, is posted.
  void Revoke();
  void SetDefaultAnswer(SignInAnswer answer);
  void QueueAnswer(SignInAnswer answer);
  // Any thread: decides the oldest held attempt. False when none is held
  // (or when asked to hold it again).
  bool CompletePending(SignInAnswer answer);
  bool HasPending() const;
  int SignInCalls() const;
  int StatusCalls() const;
  // The user identifier the last sign-in named; none when it named none.
  std::optional<std::string> LastSignInUserId() const;
  bool RevocationRegistered() const;

 private:
  struct Session {
    bool supported = true;
    std::set<std::string> authorized;
    AppleSignInIdentity identity;
    int statusCalls = 0;
    std::optional<std::string> lastSignInUserId;
    AppleCredentialRevokedCallback revoked = nullptr;
  };

  ScriptedSignIn<Session, Reply> scripted_;
};

// A desktop identity whose token and code only look like what Apple hands out;
// nothing in them signs or proves anything.
AppleSignInIdentity SyntheticAppleIdentity();

}  // namespace platform
