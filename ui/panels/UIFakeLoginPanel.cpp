/*
 * Registers the panel type with the engine, alongside its base UIScenePanel.
 */
#include "ui/panels/UIFakeLoginPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFakeLoginPanel, UIScenePanel);
