/*
 * Shows one friend of a gift or invite list and reports when the check mark is switched. Setup
 * takes either a Facebook user or a game friend, picks name and picture address from it, and asks
 * the sprite cache for the picture. The answer may come later and is matched against avatarUrl,
 * since the item can be given another friend in the meantime. Switches go to the callback handed
 * to Setup or, without one, to the shared panel hook.
 */
#include "social/friends/UISendGiftItem.h"

#include "config/ConfigurationManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "services/facebook/FacebookUtils.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

ENGINE_REGISTER_TYPE(UISendGiftItem, engine::Component);

namespace {

void Click() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long name
// is not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

UISendGiftItem::Hooks& UISendGiftItem::hooks() {
  static Hooks h;
  return h;
}

void UISendGiftItem::Setup(const FriendsData::UIFriendData& entry, bool checkOn, OnSelection callback) {
  onSelection = std::move(callback);
  // Stored before Unavailable is asked, because that reads friendData. A friend is unavailable
  // when the friend info has no user id; an entry without friend info never is.
  friendData = entry;
  const bool unavailable = Unavailable();
  if (check) check->gameObject()->SetActive(!unavailable);
  if (friendUnavailableBtn) friendUnavailableBtn->SetActive(unavailable);
  if (tfUserName) {
    // Other players choose their names: never read them as markup.
    tfUserName->SetSupportRichText(false);
    tfUserName->SetColor(unavailable ? friendUnavailableLabelColor : defaultLabelColor);
  }
  SetCheckActive(checkOn);

  std::string name;
  const ServerConnection* connection = ServerConnection::Instance();
  // The Facebook user wins if an entry holds both kinds, and its picture is requested anew on
  // every Setup.
  if (entry.facebookUser) {
    name = entry.facebookUser->Name();
    avatarUrl = entry.facebookUser->PictureUrl();
    LoadAvatar(ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default), false);
    userId = entry.facebookUser->Id();
  } else if (entry.friendInfo) {
    const protocol::friend_info& info = *entry.friendInfo;
    ConfigurationManager* config = ConfigurationManager::Instance();
    const std::string separator = config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
    name = ServerConnection::CutDisplayName(info.display_name(), separator);
    // Tested on the full display name, not on the cut one put into name above.
    const bool guest = StartsWith(info.display_name(), ServerConnection::kGuestPrefix);
    if (!info.user_id().empty()) {
      // The picture is requested only when the id differs from the one last shown, so a repeated
      // Setup for the same friend does not reload it. The new id must be stored after this test,
      // or the two would always be equal.
      if (userId != info.user_id()) {
        int32_t size = ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Small);
        // Guests use the default avatar's address, which is cached as permanent; the picture of a
        // single player is cached as temporary.
        if (guest) {
          avatarUrl = connection != nullptr ? connection->GetDefaultAvatarUrl() : std::string();
        } else {
          avatarUrl = connection != nullptr
                          ? connection->GetAvatarUrl(info.user_id(), size, ServerConnection::AvatarUrlSizeTier::Small)
                          : std::string();
        }
        LoadAvatar(size, guest);
      }
      userId = info.user_id();
    } else {
      // A friend without a user id is told apart by Facebook id instead, with the same rule
      // against reloading.
      if (userId != info.facebook_id()) {
        const std::optional<std::string> picture =
            Vel_Facebook::Utils::FacebookUtil::GetGraphApiPictureUrl(info.facebook_id(), 128);
        // With no Graph API picture the default avatar's address takes its place, and that one
        // goes into the permanent category.
        const bool permanent = !picture.has_value();
        avatarUrl = picture ? *picture : (connection != nullptr ? connection->GetDefaultAvatarUrl() : std::string());
        LoadAvatar(ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Default), permanent);
      }
      userId = info.facebook_id();
    }
  }
  if (tfUserName) tfUserName->SetText(name);
}

void UISendGiftItem::LoadAvatar(int32_t textureSize, bool permanent) {
  const UIData* data = UIData::Get();
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !avatarUrl.empty()) {
    // The callbacks test this reference before use, as the item may be destroyed while the picture
    // is on its way.
    engine::Ref<UISendGiftItem> self(this);
    cached = cache->GetSpriteFromCache(
        avatarUrl, permanent ? SpriteCacheManager::PERMANENT_CATEGORY : SpriteCacheManager::TEMPORARY_CATEGORY,
        textureSize,
        [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (self) self->OnAvatarReceived(sprite, url);
        },
        [self](const std::string& url) {
          if (self) self->OnAvatarFailedReceived(url);
        });
  }
  // With no sprite from the cache, the default avatar keeps the previous friend's picture from
  // standing beside the new name.
  if (cached == nullptr && avatarImage) avatarImage->SetSprite(data != nullptr ? data->DefaultAvatarSprite : nullptr);
}

void UISendGiftItem::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // A late picture for an address this item no longer shows belongs to someone else.
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (avatarImage) avatarImage->SetSprite(sprite);
}

void UISendGiftItem::OnAvatarFailedReceived(const std::string& /*requestedUrl*/) {}

void UISendGiftItem::SetCheckActive(bool on) {
  if (check) check->SetIsOn(on);
}

// An item without a check mark counts as not selected.
bool UISendGiftItem::CheckActive() const { return check && check->IsOn(); }

void UISendGiftItem::Signal_OnSwitch(bool isOn) {
  Click();
  // The item's own callback takes precedence and the panel hook is not called as well, so one
  // switch is handled once. With neither set, only the click is heard.
  if (onSelection) {
    onSelection(friendData, isOn);
  } else if (hooks().toSendGiftsPanel) {
    hooks().toSendGiftsPanel(friendData, isOn);
  }
}

void UISendGiftItem::Signal_OnFriendUnavailableRelease() {
  Click();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
  // Without a manager or a message panel the press ends after the click sound.
  if (message == nullptr) return;
  message->Setup(UIDynamic::LocalizedText("gifting_friend_not_giftable_title"),
                 UIDynamic::LocalizedText("gifting_friend_not_giftable_descr"), 1.0f, nullptr, false, false,
                 "menu_continue");
}

void UISendGiftItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("check", check);
  v.Field("friendUnavailableBtn", friendUnavailableBtn);
}

const engine::MessageTable& UISendGiftItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnSwitch", &UISendGiftItem::Signal_OnSwitch),
       engine::Message("Signal_OnFriendUnavailableRelease", &UISendGiftItem::Signal_OnFriendUnavailableRelease)});
  return table;
}
