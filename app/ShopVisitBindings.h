#pragma once
// The shop visit record: what it reads of the deals, the player's items and
// the shop button, the deals manager's changes, and the shop's and the
// purchases' calls that fill it.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindShopVisit(UnwiredList& waiting);

}  // namespace freekick::app
