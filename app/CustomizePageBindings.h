#pragma once
// The customise page: the hub's kits open it on the character asked for.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCustomizePage(UnwiredList& waiting);

}  // namespace freekick::app
