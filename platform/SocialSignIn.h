#pragma once
// The social-network sign-in plug-in as the game sees it, and the desktop
// stand-in that answers like a working device. Answers reach the game through
// the post function it gives (its main-thread queue), never on the caller's
// stack or on the thread that completes an attempt.

#include <functional>
#include <string>
#include <vector>

#include "platform/ScriptedSignIn.h"

namespace platform {

struct SocialSignInResult {
  enum class Status { SignedIn, Cancelled, Failed };
  Status status = Status::Failed;
  std::string userId;
  std::string error;
};

class SocialSignIn {
 public:
  using InitCallback = std::function<void()>;
  using LogInCallback = std::function<void(const SocialSignInResult&)>;

  virtual ~SocialSignIn() = default;
  virtual void Initialize(InitCallback onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;
  // A secret: callers pass it to the server and nowhere else.
  virtual std::string AccessToken() const = 0;
  virtual void LogIn(LogInCallback callback) = 0;
  virtual void LogOut() = 0;
  // Whether the signed-in account granted the permission ("user_friends").
  virtual bool HasPermission(const std::string& permission) const = 0;
};

class DesktopSocialSignIn : public SocialSignIn {
 public:
  // Throws std::invalid_argument without a post function.
  explicit DesktopSocialSignIn(PostToMainThread post);

  void Initialize(InitCallback onInitialized) override;
  bool IsInitialized() const override;
  bool IsLoggedIn() const override;
  std::string UserId() const override;
  std::string AccessToken() const override;
  void LogIn(LogInCallback callback) override;
  void LogOut() override;
  // The permissions granted while signed in; "public_profile" alone by default.
  bool HasPermission(const std::string& permission) const override;
  void SetGrantedPermissions(std::vector<std::string> permissions);

  // The account the device is signed in to when an attempt succeeds.
  void SetIdentity(const std::string& userId, const std::string& accessToken);
  // False: Initialize never completes (an SDK that does not come up).
  void SetInitializes(bool initializes);
  // The answer of attempts that have none queued.
  void SetDefaultAnswer(SignInAnswer answer);
  // The answer of the next attempt only; queued answers are used in order.
  void QueueAnswer(SignInAnswer answer);
  // Any thread: decides the oldest held attempt. False when none is held
  // (or when asked to hold it again).
  bool CompletePending(SignInAnswer answer);
  bool HasPending() const;
  int LogInCalls() const;
  int LogOutCalls() const;

 private:
  struct Session {
    bool initializes = true;
    bool initialized = false;
    bool loggedIn = false;
    std::string configuredUserId = "desktop-user";
    std::string configuredToken;
    std::string userId;
    std::string token;
  };

  ScriptedSignIn<Session, SocialSignInResult> scripted_;
  // Main thread only, as the sign-in's answers.
  std::vector<std::string> granted_{"public_profile"};
};

}  // namespace platform
