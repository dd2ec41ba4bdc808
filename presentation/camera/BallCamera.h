#pragma once
// Marks a camera object of the ball; it does nothing of its own.

#include "engine/Behaviour.h"

namespace Rerora::Cameras {

class BallCamera : public engine::MonoBehaviour {};

}  // namespace Rerora::Cameras
