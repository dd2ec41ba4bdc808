#include "services/ReroraRuledActions.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraRuledActions, engine::Behaviour);
