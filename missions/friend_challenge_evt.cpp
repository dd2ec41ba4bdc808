/*
 * Registers friend_challenge_evt with the engine's type registry as an AchievementFunction.
 */
#include "missions/friend_challenge_evt.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::friend_challenge_evt, RYGameEvents::AchievementFunction);
