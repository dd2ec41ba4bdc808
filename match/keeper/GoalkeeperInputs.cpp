#include "match/keeper/GoalkeeperInputs.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperInputs, engine::Component);
