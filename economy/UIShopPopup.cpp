#include "economy/UIShopPopup.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace {
bool registeredReset = (engine::OnEngineReset([] { UIShopPopup::SelectedBagCategory = 0; UIShopPopup::buyingObject = false; }), true);
}

void UIShopPopup::Fields(engine::FieldVisitor& visitor) {
  (void)registeredReset;
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("currentState", currentState);
}

ENGINE_REGISTER_TYPE(UIShopPopup, engine::Component);
