/*
 * Shows one contact at a time and reports its check to the panel above it. Setup stores the
 * contact, sets the check and name, and asks the sprite cache for a picture when the contact
 * differs from the last one. The answer comes back through OnAvatarReceived, which matches it
 * against avatarUrl because items are reused while the list scrolls. A switch of the check goes
 * through Signal_OnSwitch to the panel, which holds the selection itself.
 */
#include "social/panels/UIFriendInviteItem.h"

#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIFriendsInvitePanel.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

ENGINE_REGISTER_TYPE(UIFriendInviteItem, engine::Component);

void UIFriendInviteItem::Setup(const std::shared_ptr<const Vel_Facebook::Utils::FacebookUser>& user, bool checkOn) {
  facebookUserData = user;
  // A null contact leaves the old name, picture and userId in place, but Signal_OnSwitch then has
  // no contact to report.
  if (!user) return;
  SetCheckActive(checkOn);
  // Invite cooldowns are kept under the contact's id (two contacts may share a name).
  if (check && check->button) check->button->SetInteractable(PlayWithFriendsManager::Instance().CanInteractWithFriend(user->Id()));
  if (tfUserName) {
    // Contacts choose their own names: never read them as markup.
    tfUserName->SetSupportRichText(false);
    tfUserName->SetText(user->Name());
  }
  // Filling the item again for the same contact skips the picture request, so its picture does not
  // fall back to the default.
  if (user->Id() != userId) {
    avatarUrl = user->PictureUrl();
    std::shared_ptr<engine::Sprite> cached;
    SpriteCacheManager* cache = SpriteCacheManager::Instance();
    if (cache != nullptr && !avatarUrl.empty()) {
      // The callbacks hold a Ref and test it, because the item can be destroyed before the
      // download ends.
      engine::Ref<UIFriendInviteItem> self(this);
      cached = cache->GetSpriteFromCache(
          avatarUrl, SpriteCacheManager::TEMPORARY_CATEGORY,
          ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default),
          [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
            if (self) self->OnAvatarReceived(sprite, url);
          },
          [self](const std::string& url) {
            if (self) self->OnAvatarFailedReceived(url);
          });
    }
    // The default picture replaces the previous contact's while the new one is on its way.
    if (cached == nullptr && avatarImage) {
      const UIData* data = UIData::Get();
      avatarImage->SetSprite(data != nullptr ? data->DefaultAvatarSprite : nullptr);
    }
  }
  userId = user->Id();
}

void UIFriendInviteItem::SetCheckActive(bool value) {
  if (check) check->SetIsOn(value);
}

void UIFriendInviteItem::Signal_OnSwitch(bool isOn) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
  // Parked rows stay under the panel, so the panel is always above its items.
  UIFriendsInvitePanel* panel = GetComponentInParent<UIFriendsInvitePanel>(true);
  if (panel != nullptr && GetFacebookUserData()) panel->OnFriendCheckChanged(GetFacebookUserData()->Id(), isOn);
}

void UIFriendInviteItem::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // A late picture for an address this item no longer shows belongs to someone else.
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (avatarImage) avatarImage->SetSprite(sprite);
}

// A failed download changes nothing, so the item keeps the picture it has.
void UIFriendInviteItem::OnAvatarFailedReceived(const std::string& /*requestedUrl*/) {}

void UIFriendInviteItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("check", check);
}

const engine::MessageTable& UIFriendInviteItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnSwitch", &UIFriendInviteItem::Signal_OnSwitch)});
  return table;
}
