#pragma once
// One row of the friends list: a game friend (name, level, online mark, gift
// and profile buttons), a social-network contact to invite, or the row that
// invites more friends. Names are shown as plain text.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/friends.pb.h"
#include "services/facebook/FacebookUtils.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class UIFriendItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfName, tfLevel;
  engine::Ref<engine::GameObject> onlineGo, offlineGo, btGift, btProfile, btInvite, inviteMoreGo;

  std::shared_ptr<const protocol::friend_info> friendInfo;
  std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> facebookUser;
  bool isFbSpamInvite = false;

  // Draws the row for its kind: a friend, an invitable contact, or invite-more.
  void Setup(std::shared_ptr<const protocol::friend_info> info,
             std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> user, bool spamInvite);
  void UpdateStatus(const protocol::friend_info& info);
  std::string UserId() const { return friendInfo ? friendInfo->user_id() : std::string(); }
  // The rows' avatar request counters start again when the page opens.
  static void ResetCompromizeCount() { avatarRequests = 0; }
  static inline int32_t avatarRequests = 0;

  void Signal_OnGiftRelease();
  void Signal_OnProfileRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Redraw();
};
