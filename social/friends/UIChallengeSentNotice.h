#pragma once
// The short banner that confirms a challenge the player just sent: the
// friend's picture and "Challenge sent to <name>". It stays half the
// configured "challengePopupDisappear" seconds, a tap dismisses it sooner,
// and its exit runs 0.6 s.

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
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIChallengeSentNotice : public ReroraNotification::Notification {
 public:
  static constexpr float kCloseSeconds = 0.6f;

  struct Hooks {
    FK_HOOKS_OF("UIChallengeSentNotice::Hooks", Quillon::Core::Area::kFriends);
    // "challengePopupDisappear" of the configuration (seconds); the banner stays half of it.
    FK_HOOK(showSeconds, float());
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::ui::Text> tfUserName;
  engine::Ref<engine::Animation> Anim;
  engine::Ref<engine::GameObject> content;
  NoticeAvatar avatar;
  protocol::friend_info data;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::ChallangeSent;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) override;
  void Update() override;
  void Close() override;

  void Signal_OnDismissRelease();
  void OnBackButtonAction() { Signal_OnDismissRelease(); }
};
