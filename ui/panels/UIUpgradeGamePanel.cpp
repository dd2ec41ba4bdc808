/*
 * Registers the panel type with the dynamic panel as its base.
 */
#include "ui/panels/UIUpgradeGamePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIUpgradeGamePanel, UIDynamic::UIDynamicPanel);
