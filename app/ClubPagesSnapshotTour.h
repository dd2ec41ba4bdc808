#pragma once
// The club pages' part of the lobby's snapshot tour.

#include <filesystem>

#include "engine/Routine.h"

namespace freekick::app {

// Opens the club page on its search tab with the server's clubs, then the
// setting pickers and the logo editor, pictures each and closes them again.
// Nothing is joined, chosen or sent beyond the search itself.
engine::Routine ShowClubPages(std::filesystem::path folder);

}  // namespace freekick::app
