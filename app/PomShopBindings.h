#pragma once

#include "app/UnwiredList.h"

namespace freekick::app {

// The POM promotion's shop section, its cards and the component that keeps its view.
void BindPomShop(UnwiredList& waiting);

}  // namespace freekick::app
