/*
 * Registers the panel type with the dynamic panel as its base.
 */
#include "ui/panels/UIPrivacyPolicyPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPrivacyPolicyPanel, UIDynamic::UIDynamicPanel);
