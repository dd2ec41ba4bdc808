#include "rewards/panels/UIWheelPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIWheelPanel, UIScenePanel);
