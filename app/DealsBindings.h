#pragma once

#include "app/UnwiredList.h"

namespace freekick::app {

// The daily deals and the piggy bank: the session state's deal set and points,
// the deal pushes and purchase answers, the piggy bank's messages, the store's deals.
void BindDeals(UnwiredList& waiting);

}  // namespace freekick::app
