#include "customization/character/CharacterCustomizationHandler.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CharacterCustomizationHandler, engine::Behaviour);
