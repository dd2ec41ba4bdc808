#pragma once
// The equipment slot store: its session-state read, its place in every queue
// request, and what it asks of the catalogue and the stage.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindEquipment(UnwiredList& waiting);

}  // namespace freekick::app
