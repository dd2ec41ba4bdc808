/*
 * Fills two kinds of product cell from the product a section hands them: one shows its localised
 * id and price, the other a fixed request to update the game.
 */
#include "economy/shop/UIShopPurchaseItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIShopDefaultItem, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(UIShopUpgradeItem, engine::MonoBehaviour);

void UIShopDefaultItem::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("tfProductName", tfProductName);
  v.Field("tfProductPrice", tfProductPrice);
}

void UIShopDefaultItem::Setup(const ProductData& purchase) {
  // Kept even when the labels are missing, since callers read the product back through
  // currentData().
  currentData_ = purchase;
  if (tfProductName) tfProductName->SetText(LocalizationManager::Localized(purchase.id));
  if (tfProductPrice) tfProductPrice->SetText(std::to_string(purchase.price));
}

void UIShopUpgradeItem::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescription", tfDescription);
}

void UIShopUpgradeItem::Setup(const ProductData& purchase) {
  // The product is stored although none of it is shown.
  currentData_ = purchase;
  if (tfTitle) tfTitle->SetText("UPGRADE");
  if (tfDescription) tfDescription->SetText("Please, update the game to be able to see this content");
}
