#include "presentation/LightingManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Lighting::LightingManager, engine::Component);
