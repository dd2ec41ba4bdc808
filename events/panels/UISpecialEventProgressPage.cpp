#include "events/panels/UISpecialEventProgressPage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISpecialEventProgressPage, UIScenePanel);
