#pragma once

#include "core/state/State.h"

namespace StateManagement {

// One extra notice state shown on top of everything.
struct ExtraStateData {
  ExtraState extraState = ExtraState::None;
};

}  // namespace StateManagement
