#pragma once
// The interface registry (UIRoot) and the connection's wait panel: what they
// ask of the feature panels and pages, the game controller, the tutorial,
// the store and the events, bound in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindInterfaceRoot(UnwiredList& waiting);

}  // namespace freekick::app
