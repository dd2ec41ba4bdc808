#include "match/ball/BallGraphics.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallGraphics, engine::Component);
