#pragma once
// The season page's part of the lobby's snapshot tour.

#include "engine/Routine.h"

namespace freekick::app {

// Presses the season button, greets, claims rank 0's free prize, opens the
// skip popup and goes back to the main page; nothing when no season runs.
engine::Routine ShowSeasonPages();

}  // namespace freekick::app
