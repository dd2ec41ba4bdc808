#include "platform/AppleSignIn.h"

#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform {

struct DesktopAppleSignIn::Shared {
  mutable std::mutex mutex;
  PostToMainThread post;
  bool supported = true;
  bool signedIn = false;
  AppleSignInCredentials identity{"000000.desktop.0000", "player@desktop.test", "Desktop", "Player", "", "", ""};
  SignInAnswer defaultAnswer = SignInAnswer::SignedIn;
  std::deque<SignInAnswer> queued;
  std::deque<SignInCallback> held;
  int signInCalls = 0;
  int signOutCalls = 0;
};

DesktopAppleSignIn::DesktopAppleSignIn(PostToMainThread post) : shared_(std::make_shared<Shared>()) {
  if (!post) throw std::invalid_argument("DesktopAppleSignIn needs a main-thread post function");
  shared_->post = std::move(post);
}

bool DesktopAppleSignIn::IsSupported() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->supported;
}

void DesktopAppleSignIn::SignIn(SignInCallback callback) {
  SignInAnswer answer;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->signInCalls;
    answer = shared_->defaultAnswer;
    if (!shared_->queued.empty()) {
      answer = shared_->queued.front();
      shared_->queued.pop_front();
    }
    // A device without Sign in with Apple refuses at once.
    if (!shared_->supported) answer = SignInAnswer::Failed;
    if (answer == SignInAnswer::Hold) {
      shared_->held.push_back(std::move(callback));
      return;
    }
  }
  Deliver(answer, std::move(callback));
}

void DesktopAppleSignIn::Deliver(SignInAnswer answer, SignInCallback callback) {
  std::shared_ptr<Shared> shared = shared_;
  PostToMainThread post;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    post = shared->post;
  }
  post([shared, answer, callback = std::move(callback)] {
    AppleSignInAnswer result;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (answer == SignInAnswer::SignedIn) {
        shared->signedIn = true;
        result.successful = true;
        result.credentials = shared->identity;
      } else if (answer == SignInAnswer::Cancelled) {
        result.errorCode = kErrorCancelled;
        result.errorMessage = "cancelled by the player";
      } else {
        result.errorCode = kErrorFailed;
        result.errorMessage = "sign-in failed";
      }
    }
    if (callback) callback(result);
  });
}

void DesktopAppleSignIn::SignOut() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  ++shared_->signOutCalls;
  shared_->signedIn = false;
}

void DesktopAppleSignIn::GetSignInStatus(StatusCallback callback) {
  std::shared_ptr<Shared> shared = shared_;
  PostToMainThread post;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    post = shared->post;
  }
  post([shared, callback = std::move(callback)] {
    bool signedIn;
    std::string userId;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      signedIn = shared->signedIn;
      if (signedIn) userId = shared->identity.userId;
    }
    if (callback) callback(signedIn, userId);
  });
}

void DesktopAppleSignIn::SetSupported(bool supported) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->supported = supported;
}

void DesktopAppleSignIn::SetIdentity(const AppleSignInCredentials& credentials) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->identity = credentials;
}

void DesktopAppleSignIn::SetDefaultAnswer(SignInAnswer answer) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->defaultAnswer = answer;
}

void DesktopAppleSignIn::QueueAnswer(SignInAnswer answer) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queued.push_back(answer);
}

bool DesktopAppleSignIn::CompletePending(SignInAnswer answer) {
  if (answer == SignInAnswer::Hold) return false;
  SignInCallback callback;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->held.empty()) return false;
    callback = std::move(shared_->held.front());
    shared_->held.pop_front();
  }
  Deliver(answer, std::move(callback));
  return true;
}

bool DesktopAppleSignIn::HasPending() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return !shared_->held.empty();
}

int DesktopAppleSignIn::SignInCalls() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->signInCalls;
}

int DesktopAppleSignIn::SignOutCalls() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->signOutCalls;
}

}  // namespace platform
