#pragma once
// The lobby's answers to the areas below it.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLobby(UnwiredList& waiting);

}  // namespace freekick::app
