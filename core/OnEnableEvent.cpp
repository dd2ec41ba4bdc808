/*
 * Registers OnEnableEvent with the engine as a kind of engine::Component.
 */
#include "core/OnEnableEvent.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(OnEnableEvent, engine::Component);
