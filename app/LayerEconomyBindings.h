#pragma once

#include "app/UnwiredList.h"

namespace freekick::app {

// What the shop, its sections and the piggy bank ask of the features above
// them: the bag page, the opened bank's prizes, the friends entry, the running
// promotions, the badge, the kits' offers and the store's changes, the odds
// entry and the adverts' free cells.
void BindLayerEconomy(UnwiredList& waiting);

}  // namespace freekick::app
