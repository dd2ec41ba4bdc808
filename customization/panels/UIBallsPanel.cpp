#include "customization/panels/UIBallsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIBallsPanel, UIScenePanel);
