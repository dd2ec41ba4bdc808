/*
 * Registers the manager with the engine's type registry as a Behaviour.
 */
#include "config/RuntimeConfigurationHolderManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RuntimeConfigurationHolderManager, engine::Behaviour);
