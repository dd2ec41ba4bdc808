#pragma once
// Where a finger goes to shoot at a chosen point of the goal: the match's
// camera, the start of a swipe just below the ball and the end of the straight
// swipe that sends the shot there. The headless player aims a race's shots
// with them; the explorer its aimed shots.

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
namespace Rerora {
class GameplayManagerStateData;
}

namespace freekick::app {

engine::Camera* MatchCamera(Rerora::GameplayManagerStateData& data);
engine::Vector2 StrikerSwipeStart(engine::Camera& cam, Rerora::GameplayManagerStateData& data);
// None when the shot's geometry is not there yet or no swipe on the screen reaches `aim`.
std::optional<engine::Vector2> SwipeEndFor(engine::Camera& cam, Rerora::GameplayManagerStateData& data,
                                           engine::Vector3 aim);

}  // namespace freekick::app
