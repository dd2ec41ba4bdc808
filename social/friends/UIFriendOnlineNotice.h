#pragma once
// The banner that a friend came online (or was online a moment ago): the
// name, a challenge button, later, close and a dismiss tap. It stays the
// configured "challengePopupDisappear" seconds, leaves at once when friend
// notices are no longer welcome, and runs its exit in 0.6 s.

#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "protocol/friends.pb.h"
#include "services/notifications/Notification.h"
#include "social/friends/NoticeAvatar.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIFriendOnlineNotice : public ReroraNotification::Notification {
 public:
  static constexpr float kCloseSeconds = 0.6f;

  struct Hooks {
    FK_HOOKS_OF("UIFriendOnlineNotice::Hooks", Quillon::Core::Area::kFriends);
    // "challengePopupDisappear" of the configuration (seconds).
    FK_HOOK(showSeconds, float());
    // The challenge button: the friends' challenge flow takes over.
    FK_HOOK(challenge, void(const protocol::friend_info&));
    FK_HOOK(report, void(const std::string& event));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Text> tfUserName, tfChallengeLabel;
  engine::Ref<engine::Animation> Anim;
  engine::Ref<engine::GameObject> content;
  bool actionTaken = false;
  bool mustExit = false;
  NoticeAvatar avatar;
  protocol::friend_info data;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::FriendOnline;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) override;
  void Update() override;
  void Close() override;

  void Signal_OnDismissRelease();
  void Signal_OnCloseRelease();
  void Signal_OnLaterRelease();
  void Signal_OnChallengeRelease();
  void OnBackButtonAction() { Signal_OnDismissRelease(); }

 private:
  bool TakeAction();
};
