#pragma once
// The banner of a friend's challenge (accept, reject, later), of a friend
// accepting the player's challenge, or of a friend declining it (close). Left
// alone it declines off-game and waits for off-game in a match; it leaves
// early, back to the front of the queue, when friend notices are no longer
// welcome, and for good when the friend declined meanwhile.

#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "core/state/State.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "services/notifications/Notification.h"
#include "social/friends/NoticeAvatar.h"
#include "social/PlayWithFriendsManager.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace ReroraNotification {
struct FriendChallangeNotifData;
}

class UIFriendChallengeNotice : public ReroraNotification::Notification {
 public:
  static constexpr float kCloseSeconds = 0.6f;

  struct Hooks {
    FK_HOOKS_OF("UIFriendChallengeNotice::Hooks", Quillon::Core::Area::kFriends);
    // "challengePopupDisappearOffgame" (off-game) or "challengePopupDisappear" (in a match), seconds.
    FK_HOOK(showSeconds, float(bool offgame));
    // The tier is a free-kick duel (its gameplay is the penalty kick).
    FK_HOOK(isFreeKickTier, bool(int32_t tierId));
    // A name cut before the configured user-name separator.
    FK_HOOK(shortName, std::string(const std::string&));
    // Input is off (a purchase, the loader, the interface's input lock).
    FK_HOOK(inputBlocked, bool());
    // Opens the shop on its coins section (or the shown shop's not-enough-coins part).
    FK_HOOK(openCoinsShop, void());
    // ("yes" | "no" | "later" | "expired", the tier id).
    FK_HOOK(report, void(const std::string& action, int32_t tierId));
    // The tier's logo once its picture is loaded; none before.
    FK_HOOK(tierLogo, std::shared_ptr<engine::Sprite>(int32_t tierId));
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> content, MatchRequestGo, DeclineGo, btAccept, btDecline, btLater;
  engine::Ref<engine::ui::Image> avatarImage, tierLogo;
  engine::Ref<engine::ui::Text> MatchRequestText, DeclineText, AcceptText, RejectText, LaterText;
  engine::Ref<engine::Animation> Anim;
  bool isChallengeRequest = false;
  bool isAttackerDefenderChallenge = false;
  bool actionTaken = false;
  // The designed x of the accept and decline buttons; a decline centres accept between them.
  float backupAcceptPosX = 0.0f;
  float backupDeclinePosX = 0.0f;
  bool imagesReady = false;
  float imagesReadyTime = -1.0f;
  StateManagement::ExtraState myCurrentState = StateManagement::ExtraState::ChallengeReceivedNotice;
  NoticeAvatar avatar;
  PlayWithFriendsManager::ChallengeEntry data;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::FriendChallange;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) override;
  void Awake() override;
  void Update() override;
  void Close() override;

  const PlayWithFriendsManager::ChallengeEntry& GetData() const { return data; }
  void SetupTierLogo();
  bool InvalidRequest() const;
  void Signal_OnAcceptClick();
  void Signal_OnRejectClick();
  void Signal_OnLaterClick();
  void OnBackButtonAction();

 private:
  bool Offgame() const;
  void Report(const std::string& action) const;
  void SetAcceptX(float x);
  void LeaveState();
  ReroraNotification::FriendChallangeNotifData* notice_ = nullptr;
};
