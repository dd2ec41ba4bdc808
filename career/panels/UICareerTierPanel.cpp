#include "career/panels/UICareerTierPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICareerTierPanel, UIScenePanel);
