#pragma once
// After an acquisition popup has gone: the bags it gave open on the bag
// opening page in the order given (through the shop page when the shop is in
// front, which opens them itself).

#include <vector>

#include "config/records/BagData.h"

namespace acquired_bags {

// Only common, premium and vip bags have a place in a forced order.
bool OpensInOrder(BagData::BagCategory category);
// Gives the bag opening page the forced order; nothing for an empty one.
void SetOpeningOrder(const std::vector<BagData::BagCategory>& order);
// Goes to the page "OpenBagPage", or lets the shop in front open the bags.
void ShowOpenBagPage();

}  // namespace acquired_bags
