#pragma once
// The friends area's answers to the areas below it: the friend list and the
// online notices, the session steps that reset and ask for the list, and the
// "is this a friend" questions of the career, the chat and the rewards.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindFriends(UnwiredList& waiting);

}  // namespace freekick::app
