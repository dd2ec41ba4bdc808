#include "social/panels/UIUserProfilePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIUserProfilePanel, UIScenePanel);
