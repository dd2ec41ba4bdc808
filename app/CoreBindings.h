#pragma once
// The application core's and the preference keys' hooks, bound by the
// composition root in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCoreServices(UnwiredList& waiting);

}  // namespace freekick::app
