#pragma once
// Where a free kick is taken from and where the wall stands, as the
// configuration's sheets name them. The striker's shots and the wall use them
// under their own names (PlayerShots::Distance, PlayerShots::PositioningType,
// Wall::WallPosition).

#include <cstdint>

namespace Rerora::Player::Shots {

enum class Distance : int32_t { Near = 0, Mid = 1, Far = 2, Count = 3 };
enum class PositioningType : int32_t { Normal = 0, Left = 1, Right = 2, MiddleLeft = 3, MiddleRight = 4 };

}  // namespace Rerora::Player::Shots

namespace Rerora::Walls {

enum class WallPosition : int32_t { Left = 0, Center = 1, Right = 2, Count = 3 };

}  // namespace Rerora::Walls
