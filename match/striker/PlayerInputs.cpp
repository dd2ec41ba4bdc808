#include "match/striker/PlayerInputs.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Player::PlayerInputs, engine::Component);
