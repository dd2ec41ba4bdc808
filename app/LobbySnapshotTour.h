#pragma once
// With --snapshots and no bot match: once the lobby has settled, walks its
// screens so that each gets its picture: the main page in each of its menu
// layouts ("MainPage-<layout>.png"), the more popup and the mode selection
// page (their pictures are taken as for any page shown), the options with
// the credits, the update, deletion, quit and in-match options popups, the
// pause popup and the continue offer, the customise hub, then the lobby again.
// With the developer tools on (a developer build) it ends with the debug
// overlay ("DebugPage.png") and the calibration page ("CalibrationsPage.png").
// On its way it shows the cup reward page as a won stage of an event hands
// it over, with the stage's cup and no cards, for its picture.
// A lobby that does not become idle in time gets a warning naming what covers
// it, and the tour goes on over it: the tour always ends.

#include <string>

#include "engine/Routine.h"

namespace freekick::app {

void StartLobbySnapshotTour(const std::string& folder);
// The tour started and has taken its last picture.
bool LobbySnapshotTourDone();

// The tour's visit to the cup reward page: shown with a bronze cup and nothing
// paid, left by its back button once its picture is taken, back on the main page.
engine::Routine ShowCupRewardPageForItsPicture();

}  // namespace freekick::app
