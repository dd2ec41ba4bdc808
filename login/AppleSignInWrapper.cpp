#include "login/AppleSignInWrapper.h"

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "login/StubAppleSignInImplementation.h"
#include "persistence/PlayerPrefWrapper.h"

namespace Quillon::AppleSignInFlowWrapper {

using RYPlayerPref::PlayerPrefWrapper;

namespace {
[[maybe_unused]] const bool kResetRegistered = (engine::OnEngineReset([] { AppleSignInWrapper::ResetStatics(); }), true);
}  // namespace

void AppleSignInWrapper::ResetStatics() {
  instance_ = nullptr;
  createImplementation = {};
}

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
  credentials_ = Data::AppleCredentials::NullCredentials();
  // Native answers must land on the main thread: make sure the queue exists.
  TaskExecutorScript::GetOrCreate(true);
  if (PlayerPrefWrapper::IsInitialized()) {
    Initialize();
    return;
  }
  sharedLoadedToken_ = PlayerPrefWrapper::OnSharedDataLoaded().Subscribe([this] {
    PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
    sharedLoadedToken_ = 0;
    Initialize();
  });
}

void AppleSignInWrapper::OnDestroy() {
  *alive_ = false;
  if (sharedLoadedToken_ != 0) PlayerPrefWrapper::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  implementation_.reset();
  if (instance_ == this) instance_ = nullptr;
}

void AppleSignInWrapper::Initialize() {
  isInitialized_ = true;
  std::weak_ptr<bool> alive = alive_;
  auto revoked = [this, alive] {
    if (!alive.expired()) OnCredentialsRevoked();
  };
  if (createImplementation) implementation_ = createImplementation(revoked);
  if (!implementation_) implementation_ = std::make_unique<Implementations::StubAppleSignInImplementation>();
  implementation_->GetSignInStatus([this, alive](const Data::AppleSignInStatusResponse& status) {
    if (alive.expired()) return;
    isLoggedIn_ = status.IsSignedIn;
    credentials_ = status.Credentials;
  });
}

void AppleSignInWrapper::SignIn(SignInCallback callback) {
  if (!isInitialized_ || !implementation_ || !implementation_->IsSupported()) {
    if (callback) callback(Data::AppleSignInResponse::NullResponse());
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  implementation_->SignIn([this, alive, callback = std::move(callback)](const Data::AppleSignInResponse& response) {
    if (alive.expired()) return;
    if (!response.IsSuccessful) engine::Debug::Log("[SignIn] Apple sign-in did not complete");
    StartRoutine(ApplyNextFrame(response, callback));
  });
}

engine::Routine AppleSignInWrapper::ApplyNextFrame(Data::AppleSignInResponse response, SignInCallback callback) {
  co_await engine::NextFrame{};
  isLoggedIn_ = response.IsSuccessful;
  credentials_ = response.Credentials;
  if (callback) callback(response);
}

void AppleSignInWrapper::SignOut() {
  if (!isInitialized_ || !implementation_) return;
  implementation_->SignOut();
  isLoggedIn_ = false;
  credentials_ = Data::AppleCredentials::NullCredentials();
}

void AppleSignInWrapper::UpdateCredentials(const std::string& refreshToken) {
  if (!isInitialized_ || !implementation_) {
    engine::Debug::LogError("AppleSignIn - Trying to update the credentials without the system being initialized.");
    return;
  }
  credentials_.RefreshToken = Data::StringToBytes(refreshToken);
  implementation_->UpdateCredentials(&credentials_);
}

void AppleSignInWrapper::OnCredentialsRevoked() {
  isLoggedIn_ = false;
  credentials_ = Data::AppleCredentials::NullCredentials();
}

}  // namespace Quillon::AppleSignInFlowWrapper

ENGINE_REGISTER_TYPE(Quillon::AppleSignInFlowWrapper::AppleSignInWrapper, engine::Component);
