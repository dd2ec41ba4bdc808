/*
 * Registers UIRewardPage with the engine's type registry as a Component.
 */
#include "rewards/UIRewardPage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIRewardPage, engine::Component);
