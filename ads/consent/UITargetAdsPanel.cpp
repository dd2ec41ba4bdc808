#include "ads/consent/UITargetAdsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UITargetAdsPanel, UIScenePanel);
