#pragma once
// The Facebook implementation over the social network's SDK: start, login,
// the signed-in user's data fetched after a login, permissions, logout, and
// the friends' pictures. SDK answers queue on `events` and run in Update, on
// the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "services/facebook/FacebookImplementation.h"

namespace platform {
class SocialSignIn;
struct SocialSignInResult;
}  // namespace platform

namespace Vel_ServicesUtils {
class CallbackEvents;
}

namespace Vel_Facebook::Implementations {

class LoamSdkFacebookImplementation : public engine::MonoBehaviour, public FacebookImplementation {
 public:
  static constexpr int32_t PICTURE_RESOLUTION = 128;
  static constexpr int32_t DEFAULT_FRIENDS_SPRITES_CACHE_SIZE = 100;
  static constexpr double PICTURES_DOWNLOAD_TIMEOUT_PER_PICTURE = 1.0;

  // How pictures are fetched; the manager hands its settings over.
  struct PictureSettings {
    // A CA trusted besides the system store (tests' own host).
    std::string extraCaFile;
    // A larger picture is dropped.
    int64_t sizeCapBytes = 256 * 1024;
  };

  LoamSdkFacebookImplementation();
  ~LoamSdkFacebookImplementation() override;

  bool IsInitialized() const override { return isInitialized; }
  bool IsLoggedIn() const override;
  std::string AccessToken() const override;
  std::string UserId() const override;
  const FacebookUsersById* InvitableFriendsById() const override;
  void SetFlowDelegate(Delegates::FacebookFlowDelegate* delegate) override { flowDelegate = delegate; }
  void SetLoginOptions(bool skipRequestUserData, bool skipRequestUserPicture, bool skipRequestUserFriends,
                       bool skipRequestInvitableFriends, bool skipRequestInvitableFriendsPrictures,
                       bool skipTokenForBusiness) override;
  void InitFb(int32_t friendsSpritesCacheSize, int32_t invitableFriendsSpritesCacheSize,
              int32_t otherUsersSpritesCacheSize) override;
  void ActivateApp() override;
  void LogIn(const std::vector<std::string>& permissions) override;
  void LogOut() override;
  void Feed(const std::string& contentURL, const std::string& contentTitle, const std::string& contentDescription,
            const std::string& photoURL, std::function<void(bool)> callback) override;
  void LogPurchase(float amount, const std::string& currency) override;
  void InviteFriends(const std::string& inviteTitle, const std::string& inviteText,
                     const std::optional<std::vector<std::string>>& friendsIds, InviteCallback callback) override;
  void InviteFriendsByNativeSelector(const std::string& inviteTitle, const std::string& inviteText, bool excludeFriends,
                                     InviteCallback callback) override;
  void AskForPendingApprequests(AppRequestsCallback callback) override;
  bool CheckPermission(const std::string& permission) const override;
  std::string TokenForBusiness() const override;
  void RefreshPermissions() override;

  void Update() override;
  void OnDestroy() override;

  // The SDK in use: the desktop stand-in unless a test gives another. Its
  // answers must reach the main thread through a queue that is drained there.
  platform::SocialSignIn* Sdk() const { return sdk_.get(); }
  void SetSdk(std::shared_ptr<platform::SocialSignIn> sdk);
  void SetPictureSettings(PictureSettings settings) { pictureSettings_ = std::move(settings); }

  const FacebookUsersById& FriendsById() const { return friendsById; }
  const Utils::SpritesCache& FriendsSpritesCache() const { return friendsSpritesCache; }

  // Readers of graph answers (outside data). A permissions answer: false when
  // it is not an object with a "data" list (the lists are then left alone).
  static bool ParsePermissions(const std::string& json, std::vector<std::string>& declined,
                               std::vector<std::string>& expired);
  // Id and name of each entry of "data" that holds both as texts.
  static std::vector<std::pair<std::string, std::string>> ParseFriends(const std::string& json);
  // Nothing when the answer holds no "token_for_business"; empty when it is not a text.
  static std::optional<std::string> ParseTokenForBusiness(const std::string& json);
  // The player's pending app requests; empty for an answer of another shape.
  static Utils::FacebookAppRequestResponse ParseAppRequests(const std::string& json);

  // Fetches each user's picture in turn within one second of real time per
  // user; a download still running when the time is up ends the run.
  static engine::Routine DownloadPictures(FacebookUsersById* users, Utils::SpritesCache* cache,
                                          PictureSettings settings, std::function<void()> onDone,
                                          std::function<void()> onTimedOut);

 private:
  struct Fetch;

  void OnInitialized();
  void SendAppInvite(const std::string& inviteTitle, const std::string& inviteText,
                     const std::optional<std::vector<std::string>>& friendsIds, const std::vector<std::string>& filters,
                     InviteCallback callback);
  void OnLogInResult(const platform::SocialSignInResult& result);
  void StartPostLoginFetch(bool forLogin);
  void OnFriendsAnswer(const std::string& json);
  void ClearUserData();
  static engine::Routine PostLoginFetch(engine::Ref<LoamSdkFacebookImplementation> self,
                                        std::shared_ptr<Fetch> fetch, bool forLogin);
  // Wraps an SDK answer so that it is dropped once this component is gone.
  template <typename F>
  auto Guarded(F f);

  Delegates::FacebookFlowDelegate* flowDelegate = nullptr;
  bool isInitialized = false;
  std::shared_ptr<engine::Sprite> userPicture;
  std::string tokenForBusiness;
  bool skipRequestUserData = false;
  bool skipRequestUserPicture = true;
  bool skipRequestUserFriends = true;
  bool skipRequestInvitableFriends = true;
  bool skipRequestInvitableFriendsPrictures = true;
  bool skipTokenForBusiness = false;
  FacebookUsersById friendsById;
  Utils::SpritesCache friendsSpritesCache{DEFAULT_FRIENDS_SPRITES_CACHE_SIZE};
  FacebookUsersById invitableFriendsById;
  Utils::SpritesCache invitableFriendsSpritesCache{DEFAULT_FRIENDS_SPRITES_CACHE_SIZE};
  FacebookUsersById otherUsersById;
  Utils::SpritesCache otherUsersSpritesCache{DEFAULT_FRIENDS_SPRITES_CACHE_SIZE};
  std::vector<std::string> permissionsDeclined;
  std::vector<std::string> permissionsExpired;

  std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events_;
  std::shared_ptr<platform::SocialSignIn> sdk_;
  std::shared_ptr<Fetch> fetch_;
  PictureSettings pictureSettings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Vel_Facebook::Implementations
