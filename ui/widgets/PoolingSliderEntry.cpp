/*
 * Registers the pooled entry base with the engine's type registry.
 */
#include "ui/widgets/PoolingSliderEntry.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PoolingSliderEntry, engine::Component);
