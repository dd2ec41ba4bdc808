#include "economy/panels/UIShopBallsDescriptionPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIShopBallsDescriptionPanel, UIDynamic::UIDynamicPanel);
