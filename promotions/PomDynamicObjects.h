#pragma once
// The default contents of a POM card whose bundle brings none: one slot per
// product of the card's pack, with its picture and amount.

#include <memory>
#include <string>
#include <vector>

#include "customization/stickers/StickersManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class ProductExtraData;

class PomDynamicObjects : public engine::MonoBehaviour, public StickersManager::IStickerRequestor {
 public:
  struct ObjectComponents {
    engine::Ref<engine::ui::Image> objectImage;
    engine::Ref<engine::ui::Text> textQuantity;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<ObjectComponents> objects;

  void Setup(std::shared_ptr<ProductExtraData> productExtraData);
  // A sticker's bundle has come: the contents are laid out again with its picture.
  void OnStickerReady(const std::string& bundleName) override;
  void Fields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  std::shared_ptr<ProductExtraData> productExtraData;
  std::shared_ptr<engine::Sprite> StickerSprite(int32_t stickerId);
  // The sticker bundles still awaited, so a card that goes first stops listening.
  std::vector<std::string> waitingStickerBundles_;
};
