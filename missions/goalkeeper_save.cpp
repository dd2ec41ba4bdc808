/*
 * Registers goalkeeper_save with the type registry, directly as a GameEventFunction.
 */
#include "missions/goalkeeper_save.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::goalkeeper_save, RYGameEvents::GameEventFunction);
