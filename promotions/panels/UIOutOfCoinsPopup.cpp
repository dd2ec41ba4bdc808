/*
 * Shows the coin picture for the offered pack, passing the amount through IconQuantity before
 * UIData chooses the sprite.
 */
#include "promotions/panels/UIOutOfCoinsPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIOutOfCoinsPopup, engine::Behaviour);

int32_t UIOutOfCoinsPopup::IconQuantity(int32_t amount) {
  // The small packs borrow the pictures of the bigger heaps.
  switch (amount) {
    // A pack of 15000 is looked up as 115000; an unlisted amount such as 20000 passes through
    // unchanged.
    case 15000: return 115000;
    case 30000: return 260000;
    case 75000: return 800000;
    case 300000: return 900000;
    default: return amount;
  }
}

void UIOutOfCoinsPopup::Fields(engine::FieldVisitor& v) {
  UIPromoHandler::Fields(v);
  v.Field("coinIcon", coinIcon);
}

void UIOutOfCoinsPopup::OnReloadComponent(int32_t id, int32_t amount) {
  const UIData* data = UIData::Get();
  if (coinIcon && data != nullptr) coinIcon->SetSprite(data->GetSpriteById(id, IconQuantity(amount)));
}
