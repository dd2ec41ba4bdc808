#include "customization/BallsBonuses.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BallsBonuses, engine::Behaviour);
