#include "rewards/panels/UIInfoTimedBagsPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIInfoTimedBagsPanel, UIScenePanel);
