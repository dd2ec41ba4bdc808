/*
 * Registers the catalogue manager with the engine's type registry as a behaviour.
 */
#include "customization/CharacterCustomizationManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CharacterCustomizationManager, engine::Behaviour);
