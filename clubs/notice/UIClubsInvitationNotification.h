#pragma once
// The banner telling the player that another player invites him into his
// club: the club's logo and a sentence naming both. It stays 5 s, leaves in
// 0.6 s; its show-me button opens the club page.

#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "services/notifications/Notification.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class Text;
}
namespace RYClubs {
class UIClubLogo;
}
namespace ReroraNotification {
struct ClubsInvitationNotifData;
}

class UIClubsInvitationNotification : public ReroraNotification::Notification {
 public:
  static constexpr float kShowSeconds = 5.0f;
  static constexpr float kCloseSeconds = 0.6f;
  static constexpr const char* kEnterClip = "NotificationEnter@";
  static constexpr const char* kExitClip = "NotificationExit@";

  // Opens the club page, bound by the composition root.
  static inline std::function<void()> showClubPage;

  engine::Ref<engine::Animation> animation;
  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<engine::ui::Text> invitationText;
  engine::Ref<engine::GameObject> content;
  std::shared_ptr<ReroraNotification::ClubsInvitationNotifData> notifData;

  // The inviter as the notice names him: the display name before the last
  // configured separator, unless it is a guest's or an unnamed player's.
  static std::string InviterName(const std::string& displayName);

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::ClubInvitation;
  }
  engine::GameObject* Content() override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) override;
  void Close() override;
  void OnShowMeReleased();
  void Update() override;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PlayClip(const char* clip);
};
