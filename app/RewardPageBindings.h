#pragma once
// The reward page's hooks: the rematch answers of the server, the back key,
// the timed bags' calls on the page, and what the page asks of other areas.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindRewardPage(UnwiredList& waiting);

}  // namespace freekick::app
