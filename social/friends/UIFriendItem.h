#pragma once
// One row of the friends lists: a game friend (avatar, name, level, rank,
// winnings, flag, online state, challenge, accept-challenge and gift
// buttons), a social-network contact to invite, or the row that invites new
// friends. Names are shown as plain text.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "social/friends/UIFriendData.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIFriendItem : public engine::MonoBehaviour {
 public:
  // What a row reaches above the friends; unbound, nothing opens and rows stay clickable.
  struct Hooks {
    FK_HOOKS_OF("UIFriendItem::Hooks", Quillon::Core::Area::kFriends);
    // The career's challenge page for a friend, with the page to return to.
    FK_HOOK(showTiersForFriend, void(const protocol::friend_info& friendInfo, const std::string& from));
    // Forgets the friend being challenged when it is this one; true if it was.
    FK_HOOK(dropChallengedFriend, bool(const std::string& userId));
    // The leaderboard's switch for tappable rows, which the friends' rows share.
    FK_HOOK(rowsClickable, bool());
  };
  static Hooks& hooks();

  // Avatar downloads stop for every row once this many failed with none succeeding.
  static constexpr int32_t kCompromizedFailures = 10;

  static inline int32_t failedRequests = 0;
  static inline int32_t succededRequests = 0;
  static inline const engine::Color friendBgColor{14 / 255.0f, 23 / 255.0f, 20 / 255.0f, 1.0f};
  static inline const engine::Color friendOnlineBgColor{1 / 255.0f, 135 / 255.0f, 66 / 255.0f, 1.0f};
  static inline const engine::Color avatarStrokeOnlineColor{62 / 255.0f, 171 / 255.0f, 52 / 255.0f, 1.0f};
  static inline const engine::Color fbBgColor{14 / 255.0f, 23 / 255.0f, 20 / 255.0f, 1.0f};
  static inline const engine::Color fbSpamBgColor{14 / 255.0f, 81 / 255.0f, 162 / 255.0f, 1.0f};

  engine::Ref<engine::ui::Button> bt;
  engine::Ref<engine::ui::Image> bgImage;
  engine::Ref<engine::GameObject> avatarRoot, friendGo, fbSpamGo, fbUserGo;
  engine::Ref<engine::ui::Button> giftButtonGo;
  engine::Ref<engine::ui::Image> giftInactiveBg, giftActiveBg, giftIcon;
  engine::Ref<engine::ui::Image> avatarImage, avatarStroke;
  engine::Ref<engine::ui::Text> tfUserName, tfExpStarsValue, tfRankName, tfTotalWinning, tfOnlineStatus, tfRecentlyOnlineStatus;
  engine::Ref<engine::GameObject> cashIco, onlineStatusObj, recentlyOnlineStatusObj;
  engine::Ref<engine::ui::Image> flagIcon;
  engine::Ref<engine::ui::Text> tfFbSpamLabel1, tfFbSpamLabel2, tfFbUserName, tfFbUserInviteReward;
  engine::Ref<engine::ui::Button> btChallenge, btAcceptChallenge, btChallengeNotChallengeable, btInvite;
  engine::Ref<engine::ui::Text> tfChallenge, tfChallengeNotChallengeable, tfInvite, tfAcceptChallenge;

  FriendsData::UIFriendData friendData;
  bool isAlive = false;
  std::string userId;
  std::string avatarUrl;
  float updateCanInteractWithFriendTimer = -1.0f;
  int32_t avatarFailReceivedMaxAttempts = 3;
  int32_t avatarFailReceivedAttempts = 0;
  float retryAvatarTimer = -1.0f;

  void Setup(const FriendsData::UIFriendData& data);
  void UpdateStatus(const protocol::friend_info& newInfo);
  const FriendsData::UIFriendData& GetUIFriendData() const { return friendData; }
  // The game user id of a friend row; empty for other rows.
  std::string UserId() const { return friendData.friendInfo ? friendData.friendInfo->user_id() : std::string(); }
  void SetOnlineStatus(bool online, bool recentlyOnline);
  void SetGiftButtonInteractable(bool interactable);

  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void RetryAvatarRequest();
  static bool RequestsAreCompromized() { return failedRequests >= kCompromizedFailures && succededRequests == 0; }
  static void ResetCompromizeCount() { failedRequests = succededRequests = 0; }

  void Signal_OnClickRelease();
  void Signal_OnChallengeRelease();
  void Signal_OnAcceptChallengeRelease();
  void Signal_OnInviteRelease();
  void Signal_OnSendGiftRelease();
  void TriggerGiftSentFx();

  // Winnings as the row shows them: grouped up to 9,999,998, abbreviated from 9,999,999 on.
  static std::string WinningsText(uint64_t winnings);
  // The invite reward line: "friends_invite_reward" with the configured coins.
  static std::string InviteRewardText();

  void Awake() override { isAlive = true; }
  void OnDestroy() override { isAlive = false; }
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupInviteRow();
  void SetupContactRow(const Vel_Facebook::Utils::FacebookUser& user);
  void SetupFriendRow(const protocol::friend_info& info);
  void RequestAvatar(int32_t textureSize, bool permanent);
  bool avatarPermanent_ = false;
};
