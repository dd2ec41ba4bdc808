#include "ads/consent/UIConsentIDFAPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIConsentIDFAPanel, UIScenePanel);
