#pragma once
// The interface shell's screen-wide pieces (background, icons, menu scenes,
// feedback popups): their hooks, bound or listed in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindShell(UnwiredList& waiting);

}  // namespace freekick::app
