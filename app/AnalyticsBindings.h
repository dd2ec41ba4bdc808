#pragma once
// The analytics client: its adapter's component, the session's ids and the
// start-up event, the back button's stop, the library's log lines and the
// journey's note of the collector's start-up answer.

#include <string>

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAnalytics(UnwiredList& waiting);

// Reads the run's analytics settings and creates the adapter. Without a file
// (or with one that cannot be used) analytics is off, said once.
void StartAnalytics(const std::string& settingsFile);

}  // namespace freekick::app
