#pragma once
// The career map's hooks: the friends it places, the end of the career the
// controller asks for, the weather of the chapter in view, and what still
// waits (snapshots, the map page's friends, the opponent's balls at loading).

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCareerMap(UnwiredList& waiting);

}  // namespace freekick::app
