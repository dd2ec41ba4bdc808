#pragma once
// A collection's tab in the sticker section's bar; a tap shows its stickers.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine
class UIClubChatStickerSectionDynamic;

class UIClubChatStickerTab : public engine::MonoBehaviour {
 public:
  engine::Ref<UIClubChatStickerSectionDynamic> stickerSection;
  std::string tabCollectionId;
  engine::Ref<engine::ui::Image> tabIcon;

  void Setup(UIClubChatStickerSectionDynamic* section, const std::shared_ptr<engine::Sprite>& icon,
             const std::string& collectionId);
  void Signal_OnTabPressed();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
