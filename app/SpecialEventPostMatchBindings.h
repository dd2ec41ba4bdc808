#pragma once
// After a match played in a special event: the reward page carries the
// event's progress panel and takes the event step, and the extra-life
// video's answer reaches the extra-life popup.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindSpecialEventPostMatch(UnwiredList& waiting);

}  // namespace freekick::app
