/*
 * Puts Projector in the engine's type registry under engine::Component.
 */
#include "engine/render/Projector.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Projector, engine::Component);
