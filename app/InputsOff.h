#pragma once
// What holds the player's inputs off right now, read in this one place, so
// that whoever watches for a wait without end (the explorer) follows whatever
// the interface uses to turn inputs off.

#include <optional>
#include <string>

namespace freekick::app {

// Empty while the player's inputs are on; otherwise what holds them off.
std::optional<std::string> InputsOffReason();

// The longest a wait may hold the inputs off: past it, the wait has no end.
double LongestWaitSeconds();

}  // namespace freekick::app
