#pragma once
// The bag opening page's hooks: the connection's bag answers and the watch-ad
// card's outcome reach the page, the timed slots and the game controller
// open bags on it, ball cards report their game event, and the silent
// rewards are applied.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindOpenBag(UnwiredList& waiting);

}  // namespace freekick::app
