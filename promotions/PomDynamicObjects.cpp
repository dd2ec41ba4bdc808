/*
 * Fills a card's slots from a product record, giving each a picture, a quantity text and, for some
 * products, a new name for the picture's parent. A sticker whose picture is not loaded yet has its
 * bundle noted; when OnStickerReady reports that bundle, Setup runs again over the stored record.
 * OnDestroy ends whatever listening is left, so the sticker manager does not call a destroyed
 * card.
 */
#include "promotions/PomDynamicObjects.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "config/records/ProductExtraData.h"
#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(PomDynamicObjects, engine::Behaviour);

namespace {

// The whole text must be a number that fits 32 bits: "8001" and "-5" parse, while "", "12a", "+5"
// and an overflowing value give none.
std::optional<int32_t> WholeNumber(const std::string& text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void PomDynamicObjects::ObjectComponents::Fields(engine::FieldVisitor& v) {
  v.Field("objectImage", objectImage);
  v.Field("textQuantity", textQuantity);
}

void PomDynamicObjects::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("objects", objects);
}

std::shared_ptr<engine::Sprite> PomDynamicObjects::StickerSprite(int32_t stickerId) {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return nullptr;
  std::shared_ptr<engine::Sprite> sprite = stickers->GetStickerFromID(stickerId, this);
  if (!sprite) {
    const StickerConfigData* config = stickers->Sticker(stickerId);
    // Several stickers may share a bundle, and Setup may run repeatedly, so each bundle is listed
    // once.
    if (config != nullptr && std::find(waitingStickerBundles_.begin(), waitingStickerBundles_.end(), config->bundlePackage) ==
                                 waitingStickerBundles_.end())
      waitingStickerBundles_.push_back(config->bundlePackage);
  }
  return sprite;
}

void PomDynamicObjects::OnStickerReady(const std::string& bundleName) {
  if (StickersManager* stickers = StickersManager::Get()) stickers->DeregisterListener(bundleName, this);
  // The bundle is forgotten before Setup, which may add it again if the picture is still not
  // there.
  std::erase(waitingStickerBundles_, bundleName);
  Setup(productExtraData);
}

void PomDynamicObjects::OnDestroy() {
  StickersManager* stickers = StickersManager::Get();
  for (const std::string& bundle : waitingStickerBundles_)
    if (stickers != nullptr) stickers->DeregisterListener(bundle, this);
  waitingStickerBundles_.clear();
}

void PomDynamicObjects::Setup(std::shared_ptr<ProductExtraData> record) {
  productExtraData = std::move(record);
  if (!productExtraData) return;
  size_t slot = 0;
  for (const auto& [name, quantity] : productExtraData->ExtraProducts) {
    // The slot is used up before the name is checked, so an unknown second entry leaves slot 1 as
    // it was and the third still lands in slot 2. Products beyond the last slot are left out.
    const size_t at = slot++;
    if (at >= objects.size()) break;
    int32_t productId = 0;
    int32_t amount = 0;
    if (name == "coins") {
      productId = 8000;
      // This amount only helps choose the picture; the label below shows the record's quantity. A
      // product given by number keeps an amount of 0.
      amount = 115000;
    } else if (name == "cash") {
      productId = 8001;
      amount = 2500;
    } else if (std::optional<int32_t> id = WholeNumber(name)) {
      productId = *id;
    } else {
      continue;  // an unknown name keeps the template's slot
    }
    const ObjectComponents& object = objects[at];
    // Without the hook nothing counts as a bag.
    const bool bag = UIData::hooks().bagCategory && UIData::hooks().bagCategory(productId).has_value();
    const bool sticker = PlayerData::ProductIsSticker(productId);
    if (engine::ui::Image* image = object.objectImage.get()) {
      std::shared_ptr<engine::Sprite> sprite;
      if (sticker) {
        sprite = StickerSprite(productId);
      } else if (const UIData* data = UIData::Get()) {
        sprite = data->GetSpriteById(productId, amount);
      }
      // With no sprite yet, the slot keeps the picture it has until a later Setup.
      if (sprite) image->SetSprite(sprite);
      if (engine::Transform* parent = image->transform()->parent()) {
        if (productId == 8000)
          parent->gameObject()->SetName("coins_container");
        else if (productId == 8001)
          parent->gameObject()->SetName("cash_container");
        else if (bag)
          parent->gameObject()->SetName("bag_container");
      }
    }
    if (engine::ui::Text* label = object.textQuantity.get()) {
      if (sticker)
        label->SetText(std::string());
      else if (bag)
        label->SetText(quantity < 2 ? std::string() : "x" + Quillon::Core::StringUtils::FormatGroupSeparator(quantity));
      else
        label->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(quantity));
    }
  }
}
