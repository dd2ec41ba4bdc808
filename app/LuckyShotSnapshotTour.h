#pragma once
// The lucky shot's part of the lobby's snapshot tour.

#include <filesystem>

#include "engine/Routine.h"

namespace freekick::app {

// Shows the lucky shot's in-match page over the lobby with its wind lesson,
// then with a miss's feedback and the wind, pictures each and goes back to the
// main page. Nothing is kicked, sent or stored.
engine::Routine ShowLuckyShotPages(std::filesystem::path folder);

}  // namespace freekick::app
