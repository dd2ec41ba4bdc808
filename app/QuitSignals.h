#pragma once
// Ctrl-C and SIGTERM for the client's main loop. The first asks the loop to
// quit, so the stores and the analytics queue are saved on the way out; a
// second, while that quit is under way (or stuck), ends the process at once
// with 128 + the signal's number, as a shell reports a process a signal ended.

namespace freekick::app::QuitSignals {

void Install();
// Whether a first signal came.
bool Requested();

}  // namespace freekick::app::QuitSignals
