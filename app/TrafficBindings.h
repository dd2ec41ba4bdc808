#pragma once
// The connection's feature traffic (purchases, adverts, prizes, events,
// leaderboards, career, achievements, friends, the HTTP side channel): the
// hooks whose feature exists are bound here, the others listed as waiting.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindFeatureTraffic(UnwiredList& waiting);

}  // namespace freekick::app
