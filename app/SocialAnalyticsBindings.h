#pragma once
// The social analytics: the gift flows of the play-with-friends page and
// the inbox they count from.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindSocialAnalytics(UnwiredList& waiting);

}  // namespace freekick::app
