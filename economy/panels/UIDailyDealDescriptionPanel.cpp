#include "economy/panels/UIDailyDealDescriptionPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIDailyDealDescriptionPanel, UIScenePanel);
