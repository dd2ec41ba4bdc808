#pragma once
// The steps of a session state that reach areas above the connection which
// exist: bound to the connection's per-area hooks by the composition root.

#include "app/UnwiredList.h"

namespace freekick::app {

// Binds the areas that exist and lists the others, with their steps.
void BindSessionSteps(UnwiredList& waiting);

}  // namespace freekick::app
