/*
 * Passes the item rows and their references to the field visitor under fixed names; it neither
 * fills nor draws them, and holds no state beyond the rows.
 */
#include "promotions/visuals/UIPromoOffertGfx.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "persistence/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIPromoOffertGfx, engine::Behaviour);

void UIPromoOffertGfx::OfferItemStruct::Fields(engine::FieldVisitor& v) {
  v.Field("tagComponent", tagComponent);
  v.Field("itemImage", itemImage);
  v.Field("singleLine", singleLine);
  v.Field("line1", line1);
  v.Field("line2", line2);
}

void UIPromoOffertGfx::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("items", items);
}
