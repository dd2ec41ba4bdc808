/*
 * Registers the panel type with the engine, alongside its base UIDynamicPanel.
 */
#include "ui/panels/UIContinuePlayPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIContinuePlayPanel, UIDynamic::UIDynamicPanel);
