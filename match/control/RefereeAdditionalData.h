#pragma once
// What the shooter's device keeps of its last shot's context so that the
// server can have the shot computed again elsewhere: the screen, the swipe's
// offset from the ball, where the aim ray landed, the ball and its level,
// and the auto-aim correction. The shot record carries it in shot_taken.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Rerora {

class RefereeAdditionalData {
 public:
  // Screen width and height in pixels.
  engine::Vector2 screenSize{};
  float screenInches = 0;
  // The swipe's start below the ball, in units; 0 when it began under it.
  float adjustYval = 0;
  float screenToUnits = 0;
  // Where the aim ray met the goal plane or the ground.
  engine::Vector3 lastDestination{};
  int32_t gameType = 0;
  // From the swipe's start to the ball's screen point, in pixels.
  engine::Vector3 ballToStart{};
  int32_t ballId = 0;
  int32_t ballLevel = 0;
  // What target-shooting auto-aim added to the aim.
  engine::Vector3 autoAimOffset{};

  // The record of the last shot computed outside practice; reset with the engine.
  static RefereeAdditionalData LastRefereeAdditionalData;
};

}  // namespace Rerora
