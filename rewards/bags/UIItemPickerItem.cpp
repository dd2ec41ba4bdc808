/*
 * Fills one picker cell from an item id. SetupById looks up the record, sets the selection and
 * ownership marks, and goes through SetupStatus to SetIcon, which shows the picture or hides it
 * while the model is absent. RefreshBundleData runs SetIcon again, so the icon can be filled in
 * later without repeating the rest. A drawn icon lives in renderTexture until OnWillDestroy
 * detaches and releases it.
 */
#include "rewards/bags/UIItemPickerItem.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"

ENGINE_REGISTER_TYPE(UIItemPickerItem, engine::Component);

namespace {

void Show(engine::GameObject* object, bool value) {
  if (object != nullptr && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

void UIItemPickerItem::SetupById(int32_t id, bool selected, int32_t /*rewardAmount*/) {
  productType = PickerProductType::item;
  isSelected = selected;
  itemId = id;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  // A null record is allowed from here on: SetupStatus then shows no badge and the common rarity,
  // and SetIcon hides the pictures.
  itemData = catalogue != nullptr ? catalogue->GetCustomizationItem(id) : nullptr;
  Show(selectedFeedback.get(), selected);
  SetupStatus();
  const PlayerData* player = PlayerData::Instance();
  const bool own = player != nullptr && player->OwnProduct(id);
  Show(owned.get(), own);
  if (own)
    if (engine::ui::Text* text = ownedTf.get()) {
      const LocalizationManager* localization = LocalizationManager::Instance();
      // Without a localization manager the key itself is shown, as SHOP_OWNED.
      std::string label = localization != nullptr ? localization->GetLocaleString("shop_owned") : "shop_owned";
      // The lambda takes unsigned char because toupper is undefined for negative values, which a
      // plain char can hold.
      std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::toupper(c); });
      text->SetText(label);
    }
}

void UIItemPickerItem::SetupStatus() {
  const int32_t characters = itemData != nullptr ? itemData->availableForCharacters : 0;
  // Keepers are 2 and 8, strikers 1 and 4.
  Show(onlyGoalkeeper.get(), characters == 10);
  // Both badges need an exact match: 5 is 1 + 4 and 10 is 2 + 8. An item for a single character,
  // or for all four (15), shows neither.
  Show(onlyStriker.get(), characters == 5);
  if (engine::ui::RectTransform* rarities = rarity.get()) {
    const CustomizationItemRarity r = itemData != nullptr ? itemData->rarity : CustomizationItemRarity::common;
    // These strings must equal the names of the child objects under rarity. The loop below leaves
    // on only the child with the chosen name and switches the others off.
    const char* name = r == CustomizationItemRarity::vip ? "vip" : r == CustomizationItemRarity::premium ? "premium" : "common";
    engine::Transform* t = rarities->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
      engine::GameObject* child = t->GetChild(i)->gameObject();
      child->SetActive(child->name() == name);
    }
  }
  // Only a record whose model is absent asks for its package. SetIcon right after finds no model
  // and hides the pictures until it is called again.
  if (itemData != nullptr && !itemData->model)
    if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      catalogue->RequestLoadPackage(itemData->id);
  SetIcon();
}

void UIItemPickerItem::SetIcon() {
  if (itemData == nullptr || !itemData->model) {
    if (iconSprite) Show(iconSprite->gameObject(), false);
    if (iconTexture) Show(iconTexture->gameObject(), false);
    if (iconTint) Show(iconTint->gameObject(), false);
    return;
  }
  const CharacterCustomizationModelSO& model = *itemData->model;
  // The drawn icon needs the texture, the mask, the material and a raw image to show it in; if one
  // is missing this branch is not taken.
  if (model.blitIcon && model.EquipIconTexture && model.EquipIconMask && model.EquipIconBlitMaterial && iconTexture) {
    if (iconSprite) Show(iconSprite->gameObject(), false);
    Show(iconTexture->gameObject(), true);
    // A new drawing each time: the previous one goes with the pointer.
    renderTexture = model.GenerateRenderTextureForIcon();
    model.BlitIconOnRenderTexture(renderTexture);
    iconTexture->SetTexture(renderTexture);
    // The width stays and the height follows the texture: 64 by 32 in a cell 100 wide gives 100 *
    // 32 / 64 = 50. A zero width skips the resize and so the division.
    const float w = static_cast<float>(model.EquipIconTexture->width());
    if (auto* rect = iconTexture->GetComponent<engine::ui::RectTransform>(); rect != nullptr && w > 0)
      rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical,
                                      rect->rect().width * static_cast<float>(model.EquipIconTexture->height()) / w);
  } else if (!model.blitIcon && model.EquipIcon && iconSprite) {
    Show(iconSprite->gameObject(), true);
    iconSprite->SetSprite(model.EquipIcon);
    if (iconTexture) Show(iconTexture->gameObject(), false);
    // The picture keeps the cell's width and its own proportions.
    const engine::Rect frame = model.EquipIcon->rect();
    if (auto* rect = iconSprite->GetComponent<engine::ui::RectTransform>(); rect != nullptr && frame.width > 0) {
      // Only the vertical size changes, so the width read here still holds afterwards: a 40 by 80
      // sprite at width 100 becomes 200 high.
      const float width = rect->rect().width;
      rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, width * frame.height / frame.width);
    }
  }
  // The tint is handled apart from the two icon kinds, and is hidden again when the model has
  // none.
  if (iconTint) {
    Show(iconTint->gameObject(), model.EquipIconTint != nullptr);
    if (model.EquipIconTint) iconTint->SetSprite(model.EquipIconTint);
  }
}

void UIItemPickerItem::SetSelectFeedback(bool val) {
  isSelected = val;
  Show(selectedFeedback.get(), val);
}

void UIItemPickerItem::OnWillDestroy() {
  // The image lets go of the texture before the cell drops its own reference, so it is not left
  // showing a released drawing.
  if (renderTexture && iconTexture) {
    iconTexture->SetTexture(nullptr);
    renderTexture.reset();
  }
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr || itemData == nullptr) return;
  const std::optional<PlayerData::ProductInfo> info = player->GetProductInfo(itemData->id);
  // An item still marked new when its cell goes is added to the stored new items; one that is not
  // owned or no longer new leaves the preferences untouched.
  if (!info || !info->isNew) return;
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->AddNewItem(itemData->id);
    prefs->UpdateItemsList();
  }
}

void UIItemPickerItem::Fields(engine::FieldVisitor& v) {
  v.Field("iconTexture", iconTexture);
  v.Field("iconSprite", iconSprite);
  v.Field("iconTint", iconTint);
  v.Field("onlyGoalkeeper", onlyGoalkeeper);
  v.Field("onlyStriker", onlyStriker);
  v.Field("rarity", rarity);
  v.Field("itemUse", itemUse);
  v.Field("owned", owned);
  v.Field("ownedTf", ownedTf);
  v.Field("selectedFeedback", selectedFeedback);
}

const engine::MessageTable& UIItemPickerItem::Messages() const {
  // Extends the base class's table with the click message; built once and shared by all cells.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnItemClicked", &UIItemPickerItem::Signal_OnItemClicked)});
  return table;
}
