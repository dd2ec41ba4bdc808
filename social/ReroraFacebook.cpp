#include "social/ReroraFacebook.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"

ENGINE_REGISTER_TYPE(ReroraFacebook, engine::Component);

void ReroraFacebook::Awake() {
  FacebookManager::Awake();
  // The player's data and permissions, and the friends whose pictures the
  // game shows; no picture of the player, no invitable friends.
  SetLoginOptions(false, true, false, true, true, false);
}

void ReroraFacebook::Initialize() { InitFacebook(0, 0, 0); }

platform::SocialSignIn* ReroraFacebook::SignIn() const {
  return Implementation() != nullptr ? Implementation()->Sdk() : nullptr;
}

void ReroraFacebook::SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn) {
  if (Implementation() != nullptr) Implementation()->SetSdk(std::move(signIn));
}

void ReroraFacebook::LogIn(std::function<void(bool success)> callback) {
  if (callback) loginAction = std::move(callback);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  FacebookManager::LogIn();
}

void ReroraFacebook::LogIn(std::function<void(bool success)> callback, const std::string& permission) {
  if (callback) loginAction = std::move(callback);
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
  FacebookManager::LogIn(permission);
}

void ReroraFacebook::LogOut() { FacebookManager::LogOut(); }

void ReroraFacebook::ShowFBLikeButton() {
  if (LikeIsVisible) return;
  LikeIsVisible = true;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->DisableConnectionTimeout();
}

void ReroraFacebook::HideFBLikeButton() {
  if (!LikeIsVisible) return;
  LikeIsVisible = false;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
}

void ReroraFacebook::Game_OnLogInSuccess() {
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnFacebookLogin();
  EndLogIn(true);
}

void ReroraFacebook::Game_OnLogInFail(const std::string& error) {
  engine::Debug::Log("[Facebook] login failed: " + error);
  EndLogIn(false);
}

void ReroraFacebook::EndLogIn(bool success) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->EnableConnectionTimeout();
  std::function<void(bool)> action = std::move(loginAction);
  loginAction = nullptr;
  if (action) action(success);
}
