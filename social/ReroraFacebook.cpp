#include "social/ReroraFacebook.h"

#include "core/TaskExecutorScript.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"

namespace {

// The SDK answers on a thread of its own; the game hears of it on the main thread.
void PostToMainThread(std::function<void()> task) {
  if (TaskExecutorScript* queue = TaskExecutorScript::Instance()) {
    queue->ScheduleTask(std::move(task));
    return;
  }
  engine::Debug::LogWarning("[Facebook] no main-thread queue; a native answer is dropped");
}

}  // namespace

void ReroraFacebook::Awake() {
  instance_ = this;
  static const bool resetRegistered = (engine::OnEngineReset([] { instance_ = nullptr; }), true);
  (void)resetRegistered;
  TaskExecutorScript::GetOrCreate(true);
  if (!signIn_)
    SetSignIn(std::make_shared<platform::DesktopSocialSignIn>(&PostToMainThread));
}

void ReroraFacebook::OnDestroy() {
  *alive_ = false;
  if (instance_ == this) instance_ = nullptr;
}

void ReroraFacebook::SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn) {
  signIn_ = std::move(signIn);
  if (signIn_) signIn_->Initialize({});
}

void ReroraFacebook::LogIn(std::function<void(bool success)> callback) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  if (!signIn_) {
    if (callback) callback(false);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  signIn_->LogIn([alive, callback = std::move(callback)](const platform::SocialSignInResult& result) {
    if (alive.expired()) return;
    const bool success = result.status == platform::SocialSignInResult::Status::SignedIn;
    if (!success) engine::Debug::Log("[Facebook] login did not complete: " + result.error);
    if (callback) callback(success);
  });
}

void ReroraFacebook::LogOut() {
  if (signIn_) signIn_->LogOut();
}

ENGINE_REGISTER_TYPE(ReroraFacebook, engine::Component);

std::optional<std::string> ReroraFacebook::GetGraphApiPictureUrl(const std::string& facebookId, int32_t resolution) {
  if (facebookId.empty() || facebookId.size() > 32) return std::nullopt;
  for (char c : facebookId)
    if (c < '0' || c > '9') return std::nullopt;
  const std::string side = std::to_string(resolution);
  return "https://graph.facebook.com/" + facebookId + "/picture?width=" + side + "&height=" + side;
}

bool ReroraFacebook::CheckPermission(const std::string& permission) const {
  return signIn_ && signIn_->IsInitialized() && signIn_->HasPermission(permission);
}
