#include "events/panels/UISpecialEventEnterPopup.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISpecialEventEnterPopup, UIScenePanel);
