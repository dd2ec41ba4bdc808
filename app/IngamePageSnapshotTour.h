#pragma once
// With --snapshots and a bot match: no shipped flow opens the match screen's
// overlay bars yet (their callers are scene events still to come), so once
// the in-match page has had its own picture, this opens them once each for
// theirs: the dunk bar with its film bars ("IngamePage-DunkBar.png") and the
// showtime notice ("IngamePage-Showtime.png"). The match goes on meanwhile.
// The match-making page's picture is taken again at the first showing with
// the player's club block on it ("MatchMakingPage.png"): a new player's first
// showing is the first lesson's.

#include <string>

namespace freekick::app {

void StartIngamePageSnapshotTour(const std::string& folder);

}  // namespace freekick::app
