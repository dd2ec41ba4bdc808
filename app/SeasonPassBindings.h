#pragma once
// The season pass: the connection's season answers and pushes and the season
// points of a profile update, session step 91, the match start and the
// reward page's level-up, the bag boost's test, and what a claim reaches of
// areas not built yet.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindSeasonPass(UnwiredList& waiting);

}  // namespace freekick::app
