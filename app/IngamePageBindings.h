#pragma once
// The in-match page as the client reaches it: the match controller's, the
// game controller's and the connection's calls to the page, the page's own
// hooks into the configuration, the tutorial and the match, and the ball's
// notices.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindIngamePage(UnwiredList& waiting);

}  // namespace freekick::app
