#include "promotions/ReroraPom.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraPom, engine::Behaviour);
