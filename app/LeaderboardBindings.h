#pragma once
// The leaderboard page: the friend list it merges into the friends board,
// its footer bar, and what it reaches of areas not built yet.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLeaderboardPage(UnwiredList& waiting);

}  // namespace freekick::app
