#include "promotions/ReroraPromoManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraPromoManager, engine::Behaviour);
