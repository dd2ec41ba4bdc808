#pragma once
// The game's Facebook manager: over the platform's social sign-in (the
// desktop stand-in here), whose answers arrive on the main thread through the
// task queue. The access token is a secret: it goes to the server only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "platform/SocialSignIn.h"

class ReroraFacebook : public engine::MonoBehaviour {
 public:
  // None when Facebook is not set up.
  static ReroraFacebook* Instance() { return instance_; }

  bool IsInitialized() const { return signIn_ && signIn_->IsInitialized(); }
  bool IsLoggedIn() const { return signIn_ && signIn_->IsLoggedIn(); }
  std::string Token() const { return signIn_ ? signIn_->AccessToken() : std::string(); }

  // Suspends the server's game time-out and starts the login; the callback
  // runs once, on the main thread, when the login ends.
  void LogIn(std::function<void(bool success)> callback);
  void LogOut();

  // The square picture of a social-network user, `resolution` pixels a side;
  // none for an id that is empty or not a plain number (it goes into an address).
  static std::optional<std::string> GetGraphApiPictureUrl(const std::string& facebookId, int32_t resolution);
  // Whether the signed-in social account granted a permission ("user_friends").
  bool CheckPermission(const std::string& permission) const;

  // The platform's sign-in in use (tests drive the desktop stand-in).
  platform::SocialSignIn* SignIn() const { return signIn_.get(); }
  // Replaces the sign-in and initialises it.
  void SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline ReroraFacebook* instance_ = nullptr;

  std::shared_ptr<platform::SocialSignIn> signIn_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
