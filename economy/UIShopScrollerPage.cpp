#include "economy/UIShopScrollerPage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIShopScrollerPage, engine::Component);
