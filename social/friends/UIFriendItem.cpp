#include "social/friends/UIFriendItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/RoreviVozer.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIFriendItem, engine::MonoBehaviour);

namespace {

void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void UIFriendItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfLevel", tfLevel);
  v.Field("onlineGo", onlineGo);
  v.Field("offlineGo", offlineGo);
  v.Field("btGift", btGift);
  v.Field("btProfile", btProfile);
  v.Field("btInvite", btInvite);
  v.Field("inviteMoreGo", inviteMoreGo);
}

const engine::MessageTable& UIFriendItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnGiftRelease", &UIFriendItem::Signal_OnGiftRelease),
                                           engine::Message("Signal_OnProfileRelease", &UIFriendItem::Signal_OnProfileRelease)});
  return table;
}

void UIFriendItem::Setup(std::shared_ptr<const protocol::friend_info> info,
                         std::shared_ptr<const Vel_Facebook::Utils::FacebookUser> user, bool spamInvite) {
  friendInfo = std::move(info);
  facebookUser = std::move(user);
  isFbSpamInvite = spamInvite;
  Redraw();
}

void UIFriendItem::UpdateStatus(const protocol::friend_info& info) {
  if (!friendInfo || friendInfo->user_id() != info.user_id()) return;
  friendInfo = std::make_shared<const protocol::friend_info>(info);
  Redraw();
}

void UIFriendItem::Redraw() {
  const bool isFriend = static_cast<bool>(friendInfo);
  std::string name;
  if (isFriend) name = friendInfo->display_name();
  else if (facebookUser) name = facebookUser->Name();
  if (tfName) {
    // Other players choose their names: never markup.
    tfName->SetSupportRichText(false);
    tfName->SetText(isFbSpamInvite ? UIDynamic::LocalizedText("friends_invite_propose_title") : name);
  }
  if (tfLevel) tfLevel->SetText(isFriend ? std::to_string(friendInfo->level()) : std::string());
  const bool online = isFriend && friendInfo->has_is_online() && friendInfo->is_online();
  Visible(onlineGo, online);
  Visible(offlineGo, isFriend && !online);
  const bool gameFriend = isFriend && !friendInfo->user_id().empty();
  const RoreviVozer* gifts = RoreviVozer::Instance();
  Visible(btGift, gameFriend && gifts != nullptr && gifts->CanSendGiftToUser(friendInfo->user_id()));
  Visible(btProfile, gameFriend);
  Visible(btInvite, !isFriend && !isFbSpamInvite && facebookUser != nullptr);
  Visible(inviteMoreGo, isFbSpamInvite);
}

void UIFriendItem::Signal_OnGiftRelease() {
  if (!friendInfo || friendInfo->user_id().empty()) return;
  if (UIPlayWithFriendsPage* page = GetComponentInParent<UIPlayWithFriendsPage>(true)) page->SendGift(friendInfo->user_id());
}

void UIFriendItem::Signal_OnProfileRelease() {
  if (!friendInfo || friendInfo->user_id().empty() || !UIRoot::IsInputValid()) return;
  UIRoot::ShowUserInfoPanelForUserId(friendInfo->user_id(), false, false);
}
