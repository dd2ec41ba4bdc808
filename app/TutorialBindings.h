#pragma once
// The guided tutorial's way in: its progress from every session state, and
// the answers the server connection asks of it.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindTutorial(UnwiredList& waiting);

}  // namespace freekick::app
