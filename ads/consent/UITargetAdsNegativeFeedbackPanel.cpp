#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UITargetAdsNegativeFeedbackPanel, UIDynamic::UIDynamicPanel);
