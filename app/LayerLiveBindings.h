#pragma once
// The live features (special events, cups, the career's tiers, the clubs'
// league) ask the season pass, the adverts, the ranks, the promotions and the
// match's reward page above them through hooks and news bound here.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLayerLive(UnwiredList& waiting);

}  // namespace freekick::app
