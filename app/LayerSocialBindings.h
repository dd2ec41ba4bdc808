#pragma once
// What the friends and the profiles reach above themselves: the career's
// challenge page, the leaderboard's rows, the events' badge art and the clubs.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLayerSocial(UnwiredList& waiting);

}  // namespace freekick::app
