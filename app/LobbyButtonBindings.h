#pragma once
// The lobby's promotion button: its session steps, and the answers of the
// badges and the promotion manager about lobby-button offers.

#include "app/UnwiredList.h"

namespace freekick::app {

// After the promotion engine's bindings: it keeps their session steps.
void BindLobbyButton(UnwiredList& waiting);

}  // namespace freekick::app
