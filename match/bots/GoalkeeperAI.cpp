#include "match/bots/GoalkeeperAI.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::GoalkeeperAI, engine::Component);
