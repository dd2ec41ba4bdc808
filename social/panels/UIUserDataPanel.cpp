#include "social/panels/UIUserDataPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIUserDataPanel, UIScenePanel);
