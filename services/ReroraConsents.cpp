#include "services/ReroraConsents.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraConsents, engine::Behaviour);
