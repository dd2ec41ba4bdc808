#include "platform/SocialSignIn.h"

#include <stdexcept>
#include <utility>

namespace platform {

// Tasks capture this block, so an answer posted before the stand-in goes
// away still finds valid state when it runs.
struct DesktopSocialSignIn::Shared {
  mutable std::mutex mutex;
  PostToMainThread post;
  bool initializes = true;
  bool initialized = false;
  bool loggedIn = false;
  std::string configuredUserId = "desktop-user";
  std::string configuredToken;
  std::string userId;
  std::string token;
  SignInAnswer defaultAnswer = SignInAnswer::SignedIn;
  std::deque<SignInAnswer> queued;
  std::deque<LogInCallback> held;
  int logInCalls = 0;
  int logOutCalls = 0;
};

DesktopSocialSignIn::DesktopSocialSignIn(PostToMainThread post) : shared_(std::make_shared<Shared>()) {
  if (!post) throw std::invalid_argument("DesktopSocialSignIn needs a main-thread post function");
  shared_->post = std::move(post);
}

void DesktopSocialSignIn::Initialize(InitCallback onInitialized) {
  std::shared_ptr<Shared> shared = shared_;
  PostToMainThread post;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!shared->initializes) return;
    post = shared->post;
  }
  post([shared, onInitialized = std::move(onInitialized)] {
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->initialized = true;
    }
    if (onInitialized) onInitialized();
  });
}

bool DesktopSocialSignIn::IsInitialized() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->initialized;
}

bool DesktopSocialSignIn::IsLoggedIn() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->loggedIn;
}

std::string DesktopSocialSignIn::UserId() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->userId;
}

std::string DesktopSocialSignIn::AccessToken() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->token;
}

void DesktopSocialSignIn::LogIn(LogInCallback callback) {
  SignInAnswer answer;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->logInCalls;
    answer = shared_->defaultAnswer;
    if (!shared_->queued.empty()) {
      answer = shared_->queued.front();
      shared_->queued.pop_front();
    }
    if (answer == SignInAnswer::Hold) {
      shared_->held.push_back(std::move(callback));
      return;
    }
  }
  Deliver(answer, std::move(callback));
}

void DesktopSocialSignIn::Deliver(SignInAnswer answer, LogInCallback callback) {
  std::shared_ptr<Shared> shared = shared_;
  PostToMainThread post;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    post = shared->post;
  }
  // The session changes when the game hears of it, on the main thread.
  post([shared, answer, callback = std::move(callback)] {
    SocialSignInResult result;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      switch (answer) {
        case SignInAnswer::SignedIn:
          shared->loggedIn = true;
          shared->userId = shared->configuredUserId;
          shared->token = shared->configuredToken;
          result.status = SocialSignInResult::Status::SignedIn;
          result.userId = shared->userId;
          break;
        case SignInAnswer::Cancelled:
          result.status = SocialSignInResult::Status::Cancelled;
          result.error = "cancelled by the player";
          break;
        case SignInAnswer::Failed:
        case SignInAnswer::Hold:
          result.status = SocialSignInResult::Status::Failed;
          result.error = "sign-in failed";
          break;
      }
    }
    if (callback) callback(result);
  });
}

void DesktopSocialSignIn::LogOut() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->logOutCalls;
  shared_->loggedIn = false;
  shared_->userId.clear();
  shared_->token.clear();
}

void DesktopSocialSignIn::SetIdentity(const std::string& userId, const std::string& accessToken) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->configuredUserId = userId;
  shared_->configuredToken = accessToken;
}

void DesktopSocialSignIn::SetInitializes(bool initializes) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->initializes = initializes;
}

void DesktopSocialSignIn::SetDefaultAnswer(SignInAnswer answer) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->defaultAnswer = answer;
}

void DesktopSocialSignIn::QueueAnswer(SignInAnswer answer) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queued.push_back(answer);
}

bool DesktopSocialSignIn::CompletePending(SignInAnswer answer) {
  if (answer == SignInAnswer::Hold) return false;
  LogInCallback callback;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->held.empty()) return false;
    callback = std::move(shared_->held.front());
    shared_->held.pop_front();
  }
  Deliver(answer, std::move(callback));
  return true;
}

bool DesktopSocialSignIn::HasPending() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return !shared_->held.empty();
}

int DesktopSocialSignIn::LogInCalls() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->logInCalls;
}

int DesktopSocialSignIn::LogOutCalls() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->logOutCalls;
}

}  // namespace platform
