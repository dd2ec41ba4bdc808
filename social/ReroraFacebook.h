#pragma once
// The game's Facebook manager: chooses the login options, starts the SDK
// during start-up loading, and keeps the game server's time-out suspended
// while a login covers the game. The access token is a secret: it goes to the
// server only.

#include <functional>
#include <memory>
#include <string>

#include "services/facebook/FacebookManager.h"

namespace platform {
class SocialSignIn;
}

class ReroraFacebook : public Vel_Facebook::FacebookManager {
 public:
  // None when Facebook is not set up.
  static ReroraFacebook* Instance() { return dynamic_cast<ReroraFacebook*>(FacebookManager::Instance()); }

  // Starts the SDK with uncapped picture caches; once, from the preloader.
  void Initialize();

  // Suspends the server's game time-out and starts the login; the callback
  // runs once, on the main thread, when the login ends (success, failure or
  // time-out), with the time-out resumed.
  void LogIn(std::function<void(bool success)> callback);
  void LogIn(std::function<void(bool success)> callback, const std::string& permission);
  void LogOut();

  // The like button's mark: while it is set the social page covers the game,
  // so the server's game time-out stays off.
  bool LikeIsVisible = false;
  void ShowFBLikeButton();
  void HideFBLikeButton();

  // The SDK in use (tests drive the desktop stand-in).
  platform::SocialSignIn* SignIn() const;
  // Replaces the SDK; Initialize starts it.
  void SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn);

  void Awake() override;

 protected:
  void Game_OnInitializationWithSuccessfulLoginCompleted() override {}
  void Game_OnInitalizationWithoutLoginCompleted() override {}
  void Game_OnLogInSuccess() override;
  void Game_OnLogInFail(const std::string& error) override;

 private:
  void EndLogIn(bool success);

  std::function<void(bool)> loginAction;
};
