#pragma once
// What the Facebook manager needs of the SDK behind it, and how that SDK
// reports back. One implementation exists: LoamSdkFacebookImplementation.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/facebook/FacebookUtils.h"

namespace Vel_Facebook {

namespace Delegates {

class FacebookFlowDelegate {
 public:
  virtual ~FacebookFlowDelegate() = default;
  virtual void OnInitializationWithSuccessfulLoginCompleted() = 0;
  virtual void OnInitalizationWithoutLoginCompleted() = 0;
  virtual void OnLogInSuccess() = 0;
  virtual void OnLogInFail(const std::string& msg) = 0;
};

}  // namespace Delegates

namespace Implementations {

using FacebookUsersById = std::map<std::string, Utils::FacebookUser>;
// Success, the request id and the ids the request went to (none on failure).
using InviteCallback = std::function<void(bool, const std::string&, const std::optional<std::vector<std::string>>&)>;
using AppRequestsCallback = std::function<void(const Utils::FacebookAppRequestResponse&)>;

class FacebookImplementation {
 public:
  virtual ~FacebookImplementation() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  // Secrets: the access token and the token for business go to the servers only.
  virtual std::string AccessToken() const = 0;
  virtual std::string UserId() const = 0;
  // Null while signed out.
  virtual const FacebookUsersById* InvitableFriendsById() const = 0;
  virtual void SetFlowDelegate(Delegates::FacebookFlowDelegate* delegate) = 0;
  virtual void SetLoginOptions(bool skipRequestUserData, bool skipRequestUserPicture, bool skipRequestUserFriends,
                               bool skipRequestInvitableFriends, bool skipRequestInvitableFriendsPrictures,
                               bool skipTokenForBusiness) = 0;
  // Caps of the three picture caches; 0 or less: no cap.
  virtual void InitFb(int32_t friendsSpritesCacheSize, int32_t invitableFriendsSpritesCacheSize,
                      int32_t otherUsersSpritesCacheSize) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogIn(const std::vector<std::string>& permissions) = 0;
  virtual void LogOut() = 0;
  virtual void Feed(const std::string& contentURL, const std::string& contentTitle,
                    const std::string& contentDescription, const std::string& photoURL,
                    std::function<void(bool)> callback) = 0;
  virtual void LogPurchase(float amount, const std::string& currency) = 0;
  virtual void InviteFriends(const std::string& inviteTitle, const std::string& inviteText,
                             const std::optional<std::vector<std::string>>& friendsIds, InviteCallback callback) = 0;
  virtual void InviteFriendsByNativeSelector(const std::string& inviteTitle, const std::string& inviteText,
                                             bool excludeFriends, InviteCallback callback) = 0;
  virtual void AskForPendingApprequests(AppRequestsCallback callback) = 0;
  virtual bool CheckPermission(const std::string& permission) const = 0;
  virtual std::string TokenForBusiness() const = 0;
  virtual void RefreshPermissions() = 0;
};

}  // namespace Implementations

}  // namespace Vel_Facebook
