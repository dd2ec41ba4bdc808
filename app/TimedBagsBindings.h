#pragma once
// The timed bag views' hooks: the slot manager redraws the main page's bar,
// the lobby asks for the bag to tap and the timed bag button's press, and
// the slot views ask whether the main page is leaving.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindTimedBagViews(UnwiredList& waiting);

}  // namespace freekick::app
