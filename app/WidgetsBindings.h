#pragma once
// The interface widgets that follow what the player owns, show the store's
// offers and fly the reward icons: what they read of the balls, the store and
// the coin feedback.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindWidgets(UnwiredList& waiting);

}  // namespace freekick::app
