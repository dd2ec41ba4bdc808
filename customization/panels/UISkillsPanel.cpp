#include "customization/panels/UISkillsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISkillsPanel, UIScenePanel);
