#include "match/bots/PlayerAI.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerAI, engine::Component);
