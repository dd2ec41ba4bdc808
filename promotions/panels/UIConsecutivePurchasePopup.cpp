/*
 * Fills the popup's icons from UIData: Start sets the cash icons once, and OnReloadComponent sets
 * the bag and currency icons for the product it is given.
 */
#include "promotions/panels/UIConsecutivePurchasePopup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIConsecutivePurchasePopup, engine::Behaviour);

void UIConsecutivePurchasePopup::Fields(engine::FieldVisitor& v) {
  UIPromoHandler::Fields(v);
  v.Field("iconCurrency", iconCurrency);
  v.Field("iconBag", iconBag);
  v.Field("iconCash", iconCash);
}

void UIConsecutivePurchasePopup::Start() {
  const UIData* data = UIData::Get();
  // Without UIData the icons keep the sprites they have.
  if (data == nullptr) return;
  for (const engine::Ref<engine::ui::Image>& icon : iconCash)
    if (icon) icon->SetSprite(data->GetHardCurrencyIconByQuantity(1));
}

void UIConsecutivePurchasePopup::OnReloadComponent(int32_t id, int32_t amount) {
  const UIData* data = UIData::Get();
  if (data == nullptr) return;
  // Each icon is optional, so a layout may leave one unassigned.
  if (iconBag) iconBag->SetSprite(data->GetSpriteById(id, amount));
  if (iconCurrency) iconCurrency->SetSprite(data->GetSpriteById(id, amount));
}
