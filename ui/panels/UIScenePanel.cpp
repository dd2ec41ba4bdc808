/*
 * Registers the scene panels' shared base under the engine's component type.
 */
#include "ui/panels/UIScenePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIScenePanel, engine::Component);
