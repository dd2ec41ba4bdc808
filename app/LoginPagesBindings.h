#pragma once
// The login page and its look-alike panel: the network error's offline
// button reaches the page, and the visit report waits for analytics.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLoginPages(UnwiredList& waiting);

}  // namespace freekick::app
