#pragma once
// A sticker in the chat: its picture (a loading mark while its bundle
// comes), the sender's avatar, on the right for the player's own stickers.

#include <memory>
#include <string>

#include "customization/stickers/StickersManager.h"
#include "engine/Ref.h"
#include "ui/widgets/UIBaseItem.h"

namespace engine::ui {
class Image;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine::ui
class ChatStickerData;
class UIAvatar;

class UIChatItemSticker : public UIBaseItem, public StickersManager::IStickerRequestor {
 public:
  static constexpr int32_t LAYOUT_PADDING_LARGE = 90;
  static constexpr int32_t LAYOUT_PADDING_SMALL = 25;
  static constexpr float AVATAR_X_OFFSET = 55.0f;

  std::shared_ptr<ChatStickerData> data;
  engine::Ref<engine::ui::Image> stickerImage;
  engine::Ref<engine::ui::RectTransform> avatarRT;
  engine::Ref<UIAvatar> avatar;
  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::GameObject> loadingRect;
  bool isUserMessage = false;

  void Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) override;
  void OnStickerReady(const std::string& bundleName) override;
  void Signal_OnPlayerRelease();

  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowSticker(const std::shared_ptr<engine::Sprite>& sprite);
};
