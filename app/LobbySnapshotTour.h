#pragma once
// With --snapshots and no bot match: once the lobby has settled, walks its
// screens so that each gets its picture: the main page in each of its menu
// layouts ("MainPage-<layout>.png"), the more popup and the mode selection
// page (their pictures are taken as for any page shown), the options with
// the credits, the update, deletion, quit and in-match options popups, the
// pause popup and the continue offer, the customise hub, then the lobby again.
// With the developer tools on (a developer build) it ends with the debug
// overlay ("DebugPage.png") and the calibration page ("CalibrationsPage.png").
// A lobby that does not become idle in time gets a warning naming what covers
// it, and the tour goes on over it: the tour always ends.

#include <string>

namespace freekick::app {

void StartLobbySnapshotTour(const std::string& folder);
// The tour started and has taken its last picture.
bool LobbySnapshotTourDone();

}  // namespace freekick::app
