#pragma once
// The game's one gateway to the Facebook social network: starts the SDK and
// logs in within time-outs, reports one app activation per foreground period,
// and forwards everything else to the implementation it creates. The game
// derives it (ReroraFacebook) for the hooks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "services/facebook/FacebookImplementation.h"

namespace Vel_Facebook {

namespace Implementations {
class LoamSdkFacebookImplementation;
}

class FacebookManager : public engine::MonoBehaviour, public Delegates::FacebookFlowDelegate {
 public:
  static constexpr const char* USER_FRIENDS_PERMISSION = "user_friends";
  static constexpr double INITIALIZATION_TIMEOUT_SECONDS = 10.0;
  static constexpr double LOGIN_TIMEOUT_SECONDS = 10.0;

  static FacebookManager* Instance() { return instance; }

  bool IsInitialized() const;
  bool IsLoggedIn() const;
  // Secrets: they go to the servers only, never to the log.
  std::string Token() const;
  std::string TokenForBusiness() const;
  std::string UserId() const;
  const Implementations::FacebookUsersById* InvitableFriendsById() const;

  void SetLoginOptions(bool skipRequestUserData, bool skipRequestUserPicture, bool skipRequestUserFriends,
                       bool skipRequestInvitableFriends, bool skipRequestInvitableFriendsPrictures,
                       bool skipTokenForBusiness);
  void SetFeedOptions(const std::string& contentURL, const std::string& contentTitle, const std::string& photoURL);
  void InitFacebook(int32_t friendsSpritesCacheSize, int32_t invitableFriendsSpritesCacheSize,
                    int32_t otherUsersSpritesCacheSize);
  void LogIn();
  void LogIn(const std::string& permission);
  void LogOut();
  void Feed(const std::string& contentDescription, std::function<void(bool)> callback);
  void LogPurchase(float amount, const std::string& currency);
  // Signed out, a given callback is answered at once with a failure
  // (respectively an empty response); otherwise the implementation decides.
  void InviteFriends(const std::string& inviteTitle, const std::string& inviteText,
                     const std::optional<std::vector<std::string>>& friendsIds,
                     Implementations::InviteCallback callback);
  void InviteFriendsByNativeSelector(const std::string& inviteTitle, const std::string& inviteText,
                                     bool excludeFriends, Implementations::InviteCallback callback);
  void AskForPendingApprequests(Implementations::AppRequestsCallback callback);
  bool CheckPermission(const std::string& permission) const;
  void RefreshPermissions();

  Implementations::LoamSdkFacebookImplementation* Implementation() const { return implementation; }
  bool InitIsInProgress() const { return initIsInProgress; }

  // The read permissions asked at login (scene data).
  std::vector<std::string> Permissions;
  // Where users' pictures come from (https only), a CA trusted besides the
  // system's, and the largest picture kept (scene data).
  std::string graphEndpoint;
  std::string graphCaFile;
  int64_t pictureSizeCapBytes = 256 * 1024;

  // Whether purchases go to the social network's logging: only on the live
  // game server. Default: not live.
  static inline std::function<bool()> isLiveServer;

  void Fields(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void OnInitializationWithSuccessfulLoginCompleted() override;
  void OnInitalizationWithoutLoginCompleted() override;
  void OnLogInSuccess() override;
  void OnLogInFail(const std::string& msg) override;

 protected:
  virtual void Game_OnInitializationWithSuccessfulLoginCompleted() = 0;
  virtual void Game_OnInitalizationWithoutLoginCompleted() = 0;
  virtual void Game_OnLogInSuccess() = 0;
  virtual void Game_OnLogInFail(const std::string& error) = 0;

 private:
  void RequestActivateApp();
  void EndInitialization();
  void StartLogIn(std::vector<std::string> permissions);
  static engine::Routine InitializationTimeout(engine::Ref<FacebookManager> self);
  static engine::Routine LoginTimeout(engine::Ref<FacebookManager> self);

  static inline FacebookManager* instance = nullptr;

  Implementations::LoamSdkFacebookImplementation* implementation = nullptr;
  bool sessionGuard = false;
  bool initIsInProgress = false;
  bool hasToActivateApp = true;
  bool loginIsInProgress = false;
  std::string feedContentURL;
  std::string feedContentTitle;
  std::string feedPhotoURL;
};

}  // namespace Vel_Facebook
