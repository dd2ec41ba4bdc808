#pragma once
// The career's hooks: the session's career steps, the career status messages,
// the lives wait, when a kept status may be applied, and the stadium bundles.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindCareer(UnwiredList& waiting);

}  // namespace freekick::app
