#include "login/AppleSignInWrapper.h"

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace Quillon::AppleSignInFlowWrapper {

platform::PostToMainThread MainThreadPoster() {
  return [](std::function<void()> task) {
    if (TaskExecutorScript* queue = TaskExecutorScript::Instance()) {
      queue->ScheduleTask(std::move(task));
      return;
    }
    engine::Debug::LogWarning("[SignIn] no main-thread queue; a native answer is dropped");
  };
}

void AppleSignInWrapper::Awake() {
  instance_ = this;
  static const bool resetRegistered = (engine::OnEngineReset([] { instance_ = nullptr; }), true);
  (void)resetRegistered;
  // Native answers must land on the main thread: make sure the queue exists.
  TaskExecutorScript::GetOrCreate(true);
  if (!implementation_) SetImplementation(std::make_shared<platform::DesktopAppleSignIn>(MainThreadPoster()));
}

void AppleSignInWrapper::OnDestroy() {
  *alive_ = false;
  if (instance_ == this) instance_ = nullptr;
}

void AppleSignInWrapper::SetImplementation(std::shared_ptr<platform::AppleSignIn> implementation) {
  implementation_ = std::move(implementation);
  isInitialized_ = implementation_ != nullptr;
}

void AppleSignInWrapper::SignIn(SignInCallback callback) {
  if (!implementation_) {
    if (callback) callback(Data::AppleSignInResponse::NullResponse());
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  implementation_->SignIn([this, alive, callback = std::move(callback)](const platform::AppleSignInAnswer& answer) {
    if (alive.expired()) return;
    Data::AppleSignInResponse response = Data::AppleSignInResponse::NullResponse();
    if (answer.successful) {
      credentials_ = answer.credentials;
      isLoggedIn_ = true;
      response = Data::AppleSignInResponse::CreateForSignedInCredentials(credentials_);
    } else {
      engine::Debug::Log("[SignIn] Apple sign-in did not complete (error " + std::to_string(answer.errorCode) + ")");
    }
    if (callback) callback(response);
  });
}

void AppleSignInWrapper::SignOut() {
  if (implementation_) implementation_->SignOut();
  credentials_ = platform::AppleSignInCredentials{};
  isLoggedIn_ = false;
}

void AppleSignInWrapper::UpdateCredentials(const std::string& refreshToken) {
  if (!isLoggedIn_) return;
  credentials_.refreshToken = refreshToken;
}

}  // namespace Quillon::AppleSignInFlowWrapper

ENGINE_REGISTER_TYPE(Quillon::AppleSignInFlowWrapper::AppleSignInWrapper, engine::Component);
