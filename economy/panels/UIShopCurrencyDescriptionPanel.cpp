#include "economy/panels/UIShopCurrencyDescriptionPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIShopCurrencyDescriptionPanel, UIScenePanel);
