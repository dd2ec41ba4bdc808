#pragma once
// The timed bags', boosts' and perceived levels' hooks: the session's prize
// steps, the match's bag, the timed-bag and boost messages, and the opponent
// recorded at each match start.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindRewards(UnwiredList& waiting);

}  // namespace freekick::app
