#include "economy/ZeviveDoVari.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ZeviveDoVari, engine::Component);
