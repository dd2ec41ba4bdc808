/*
 * Binds a sticker message to its view and copes with pictures that arrive late. Setup asks
 * StickersManager for the sprite and names this view as the requestor; if none comes back, the
 * loading mark stays up until OnStickerReady asks again. Both paths end in ShowSticker, which
 * swaps the mark for the picture. The rest of Setup mirrors the layout by who sent the sticker.
 */
#include "clubs/chat/UIChatItemSticker.h"

#include "clubs/chat/BaseData.h"
#include "clubs/chat/UIAvatar.h"
#include "clubs/chat/UIChatItemContentHandler.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIChatItemSticker, UIBaseItem);

void UIChatItemSticker::Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) {
  UIBaseItem::Setup(item, idx);
  data = std::dynamic_pointer_cast<ChatStickerData>(item);
  // An item of another type leaves data null and the widgets below untouched; OnStickerReady
  // checks data for the same reason.
  if (!data) return;
  StickersManager* stickers = StickersManager::Get();
  std::shared_ptr<engine::Sprite> sprite;
  const bool known = stickers != nullptr && stickers->HasSticker(data->stickerId);
  if (known) sprite = stickers->GetStickerFromID(data->stickerId, this);
  if (!known) {
    // Its bundle would never come: a plain placeholder rather than the loading mark.
    engine::Debug::LogError("club chat: sticker " + std::to_string(data->stickerId) + " is not in the catalogue");
    ShowSticker(nullptr);
  } else if (sprite != nullptr) {
    ShowSticker(sprite);
  } else {
    // Turned off so that the picture of an earlier sticker doesn't stand behind the loading mark.
    if (stickerImage) stickerImage->SetEnabled(false);
    if (loadingRect) loadingRect->SetActive(true);
  }
  if (avatar) {
    avatar->Setup(data->senderId, false);
    avatar->gameObject()->SetActive(true);
  }
  isUserMessage = data->isUserMessage;
  if (engine::ui::VerticalLayoutGroup* group = layoutGroup.get()) {
    engine::ui::RectOffset padding = group->padding();
    // The wide padding goes on the avatar's side. The player's own sticker gets left 25 and right
    // 90 and is aligned right; another member's gets left 90 and right 25.
    padding.left = isUserMessage ? LAYOUT_PADDING_SMALL : LAYOUT_PADDING_LARGE;
    padding.right = isUserMessage ? LAYOUT_PADDING_LARGE : LAYOUT_PADDING_SMALL;
    group->SetPadding(padding);
    group->SetChildAlignment(isUserMessage ? engine::ui::TextAnchor::MiddleRight : engine::ui::TextAnchor::MiddleLeft);
  }
  if (engine::ui::RectTransform* rt = avatarRT.get()) {
    // Both anchors share one point in the middle of the side edge, and the offset's sign points
    // inwards: x is -55 from the right edge or 55 from the left.
    const engine::Vector2 anchor{isUserMessage ? 1.0f : 0.0f, 0.5f};
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(engine::Vector2{isUserMessage ? -AVATAR_X_OFFSET : AVATAR_X_OFFSET, 0.0f});
  }
  if (data->firstTimeShowingMessage) {
    ShowEnterAnim();
  } else {
    DoNotShowEnterAnim();
  }
}

void UIChatItemSticker::OnStickerReady(const std::string& bundleName) {
  StickersManager* stickers = StickersManager::Get();
  // Deregistered before the checks below, so the listener goes even when there is nothing to draw.
  if (stickers != nullptr) stickers->DeregisterListener(bundleName, this);
  if (!stickerImage || !data || stickers == nullptr) return;
  // The view may show another sticker by now: its current one.
  if (std::shared_ptr<engine::Sprite> sprite = stickers->GetStickerFromID(data->stickerId, nullptr)) ShowSticker(sprite);
}

// A null sprite is allowed: Setup passes it for an unknown sticker, and the image is then enabled
// without a picture while the loading mark goes down.
void UIChatItemSticker::ShowSticker(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* image = stickerImage.get()) {
    image->SetSprite(sprite);
    image->SetEnabled(true);
  }
  if (loadingRect && loadingRect->activeSelf()) loadingRect->SetActive(false);
}

void UIChatItemSticker::Signal_OnPlayerRelease() {
  if (UIAvatar* a = avatar.get()) club_chat_views::OpenProfile(a->GetPlayerId());
}

void UIChatItemSticker::OnDisable() {
  // The image stays off until ShowSticker runs again, from Setup or OnStickerReady.
  if (stickerImage) stickerImage->SetEnabled(false);
}

void UIChatItemSticker::Fields(engine::FieldVisitor& v) {
  UIBaseItem::Fields(v);
  v.Field("stickerImage", stickerImage);
  v.Field("avatarRT", avatarRT);
  v.Field("avatar", avatar);
  v.Field("layoutGroup", layoutGroup);
  v.Field("loadingRect", loadingRect);
}

const engine::MessageTable& UIChatItemSticker::Messages() const {
  static const engine::MessageTable table(
      UIBaseItem::Messages(), {engine::Message("Signal_OnPlayerRelease", &UIChatItemSticker::Signal_OnPlayerRelease)});
  return table;
}
