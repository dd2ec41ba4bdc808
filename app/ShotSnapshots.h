#pragma once
// --snapshots during a match: one picture per shot ("Shot-<n>.png", from 1),
// taken once the ball has come to rest after it flew, or as soon as a fade
// begins over it (a replay or the next turn follows; the fade is left out of
// the picture), with the ball's flight drawn as a line through the places it
// passed and the keeper where his dive left him. A replay's flight is no shot.

#include <string>

namespace freekick::app {

void StartShotSnapshots(const std::string& folder);

}  // namespace freekick::app
