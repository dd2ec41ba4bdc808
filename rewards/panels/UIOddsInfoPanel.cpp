#include "rewards/panels/UIOddsInfoPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIOddsInfoPanel, UIScenePanel);
