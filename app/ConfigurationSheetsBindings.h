#pragma once
// The configuration's feature sheets and their receivers (client triggers,
// backgrounds, achievements, What's New): bound by the composition root in
// one block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindConfigurationSheets(UnwiredList& waiting);

// The parsed sheets' hand-offs to their features (app/ConfigurationHandOffs.cpp).
// The configuration block binds them before it lists the steps still waiting.
void BindConfigurationHandOffs();

}  // namespace freekick::app
