#pragma once
// The configuration's feature sheets and their receivers (client triggers,
// backgrounds, achievements, What's New): bound by the composition root in
// one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindConfigurationSheets(UnwiredList& waiting);

}  // namespace freekick::app
