#pragma once
// The balls and stats panels' part of the lobby's snapshot tour.

#include <filesystem>

#include "engine/Routine.h"

namespace freekick::app {

// From the hub: the balls panel on each of its tabs (a card's upgrade bought
// when the cards allow, the first owned trail not worn put on), then the
// stats panel (power's upgrade bought when the cards allow); each pictured.
engine::Routine ShowBallsPanels(std::filesystem::path folder);

}  // namespace freekick::app
