#pragma once
// The reward sequence's calls into areas not built yet: the stats
// comparison and the level-up promotions.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindRewardSteps(UnwiredList& waiting);

}  // namespace freekick::app
