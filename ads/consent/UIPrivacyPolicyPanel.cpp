#include "ads/consent/UIPrivacyPolicyPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPrivacyPolicyPanel, UIDynamic::UIDynamicPanel);
