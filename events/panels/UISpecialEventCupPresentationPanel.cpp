#include "events/panels/UISpecialEventCupPresentationPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UISpecialEventCupPresentationPanel, UIScenePanel);
