#pragma once
// The stadium stages' hooks: stage bundles from the stadium download manager and
// personalisation textures from the image cacher, bound in one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindStages(UnwiredList& waiting);

}  // namespace freekick::app
