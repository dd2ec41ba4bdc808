#include "rewards/RandomCardEquipTokenAnim.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RandomCardEquipTokenAnim, engine::Component);
