#pragma once
// The Sign in with Apple plug-in as the game sees it, and the desktop stand-in
// that answers like a device that supports it. Answers reach the game through
// the post function it gives (its main-thread queue).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ScriptedSignIn.h"

namespace platform {

// What a successful sign-in hands over. The code and the tokens are secrets.
struct AppleSignInCredentials {
  std::string userId;
  std::string email;
  std::string firstName;
  std::string familyName;
  std::string identityToken;
  std::string authorizationCode;
  std::string refreshToken;
};

struct AppleSignInAnswer {
  bool successful = false;
  AppleSignInCredentials credentials;
  int32_t errorCode = 0;
  std::string errorMessage;
};

class AppleSignIn {
 public:
  using SignInCallback = std::function<void(const AppleSignInAnswer&)>;
  using StatusCallback = std::function<void(bool signedIn, const std::string& userId)>;

  virtual ~AppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  virtual void SignIn(SignInCallback callback) = 0;
  virtual void SignOut() = 0;
  virtual void GetSignInStatus(StatusCallback callback) = 0;
};

class DesktopAppleSignIn : public AppleSignIn {
 public:
  // The error codes a device reports.
  static constexpr int32_t kErrorCancelled = 1001;
  static constexpr int32_t kErrorFailed = 1004;

  // Throws std::invalid_argument without a post function.
  explicit DesktopAppleSignIn(PostToMainThread post);

  bool IsSupported() const override;
  void SignIn(SignInCallback callback) override;
  void SignOut() override;
  void GetSignInStatus(StatusCallback callback) override;

  void SetSupported(bool supported);
  void SetIdentity(const AppleSignInCredentials& credentials);
  void SetDefaultAnswer(SignInAnswer answer);
  void QueueAnswer(SignInAnswer answer);
  // Any thread: decides the oldest held attempt. False when none is held
  // (or when asked to hold it again).
  bool CompletePending(SignInAnswer answer);
  bool HasPending() const;
  int SignInCalls() const;
  int SignOutCalls() const;

 private:
  struct Session {
    bool supported = true;
    bool signedIn = false;
    AppleSignInCredentials identity{"000000.desktop.0000", "player@desktop.test", "Desktop", "Player", "", "", ""};
  };

  ScriptedSignIn<Session, AppleSignInAnswer> scripted_;
};

}  // namespace platform
