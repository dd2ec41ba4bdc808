#include "economy/panels/UIShopBagsDescriptionPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIShopBagsDescriptionPanel, UIDynamic::UIDynamicPanel);
