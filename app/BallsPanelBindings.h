#pragma once
// The balls panel: what it asks of the hub (its tab request, its re-enabling,
// the stats widget, the footer), and the daily deals' ball and stat cards.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindBallsPanels(UnwiredList& waiting);

}  // namespace freekick::app
