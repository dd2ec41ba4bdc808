#include "match/ball/BallSounds.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallSounds, engine::Component);
