#pragma once
// The game's Facebook manager: chooses the login options, starts the SDK
// during start-up loading, and keeps the game server's time-out suspended
// while a login, a share or the like button covers the game. The access token
// is a secret: it goes to the server only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "services/facebook/FacebookManager.h"

namespace platform {
class SocialSignIn;
}

class ConfigurationManager;

class ReroraFacebook : public Vel_Facebook::FacebookManager {
 public:
  // What the game reports around the social network; do nothing until bound.
  struct Hooks {
    FK_HOOKS_OF("ReroraFacebook::Hooks", Quillon::Core::Area::kPlatform);
    // A login ended well (the analytics hub's social login report).
    FK_HOOK(loggedIn, void());
  };
  static Hooks& hooks();

  // None when Facebook is not set up.
  static ReroraFacebook* Instance() { return dynamic_cast<ReroraFacebook*>(FacebookManager::Instance()); }

  // Starts the SDK with uncapped picture caches; once, from the preloader.
  void Initialize();

  // Suspends the server's game time-out and starts the login; the callback
  // runs once, on the main thread, when the login ends (success, failure or
  // time-out), with the time-out resumed.
  void LogIn(std::function<void(bool success)> callback);
  void LogIn(std::function<void(bool success)> callback, const std::string& permission);
  // The next session state belongs to whoever signs in next.
  void LogOut();

  // Shares on the player's feed with the server's time-out held off until the
  // share answers. Signed out (or without the manager) nothing happens and the
  // callback is not called.
  static void SafeFeed(const std::string& feedMessage, std::function<void(bool)> callback);

  // Asks the player in a native dialog first; only its "ok" button logs in
  // for the permission. The callback runs once with the login's result; any
  // other button ends the request silently.
  void RequestPermission(std::function<void(bool)> callback, const std::string& permission);
  bool PermissionRequestPending() const { return !loginPermission.empty(); }

  // The like prompt's settings, after each configuration parse.
  void OnConfigDataParsed(const ConfigurationManager& configuration);
  // Whether the main page may offer the like prompt now.
  bool ConditionsAreMet() const;
  void IncrementNumberOfMatches() { ++numberOfMatches; }
  // The run in which the server granted the first-login bonus shows no like prompt.
  void DisableLikeForFirstSessionAfterFirstLogin() { isFirstSessionAfterFirstLogin = true; }
  bool IsFirstSessionAfterFirstLogin() const { return isFirstSessionAfterFirstLogin; }
  void FacebookLikeButtonClicked(const std::string& /*ignored*/) { alreadyClicked = true; }

  // The like button's mark: while it is set the social page covers the game,
  // so the server's game time-out stays off.
  bool LikeIsVisible = false;
  void ShowFBLikeButton();
  void HideFBLikeButton();

  // The SDK in use (tests drive the desktop stand-in).
  platform::SocialSignIn* SignIn() const;
  // Replaces the SDK; Initialize starts it.
  void SetSignIn(std::shared_ptr<platform::SocialSignIn> signIn);

  // Feed link, title and picture (scene data); with an empty link or
  // picture every share fails at once.
  std::string feedPageLink;
  std::string feedLinkName = "Corvell";
  std::string feedPictureLink;

  bool facebookLikeIsEnabled = true;
  int32_t facebookLikeGamesLimit = 3;
  int32_t facebookLikeDismissLimit = 2;
  int32_t facebookLikeDismissDaysLimit = 3;
  int32_t facebookLikeDailyLimit = 1;
  int32_t facebookLikeLevelRequirement = 7;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  void Game_OnInitializationWithSuccessfulLoginCompleted() override {}
  void Game_OnInitalizationWithoutLoginCompleted() override {}
  void Game_OnLogInSuccess() override;
  void Game_OnLogInFail(const std::string& error) override;

 private:
  void EndLogIn(bool success);
  void OnAlertButtonClicked(const std::string& button);

  std::function<void(bool)> loginAction;
  std::function<void(bool)> callbackrequestPermission;
  std::string loginPermission;
  // Per run of the application; nothing of them is stored.
  int32_t numberOfMatches = 0;
  int32_t numPopupsShownInCurrentVersion = 0;
  int32_t numPopupsShownInCurrentDay = 0;
  int32_t elapsedEnoghtDayFromLastPopup = -2;
  bool alreadyClicked = false;
  bool isFirstSessionAfterFirstLogin = false;
  bool listeningForAlert = false;
};
