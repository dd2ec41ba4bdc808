#pragma once
// The mini-games' hooks: the lucky shot's status, answers and main-page
// entry, and what the crossbar and box challenges ask of the in-match page.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMiniGames(UnwiredList& waiting);

}  // namespace freekick::app
