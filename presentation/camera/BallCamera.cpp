/*
 * Registers the ball camera marker with the engine's type registry.
 */
#include "presentation/camera/BallCamera.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Rerora::Cameras::BallCamera, engine::Component);
