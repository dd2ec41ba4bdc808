#pragma once
// The pay-out of purchases, the currency bar and the shop page: the server
// requests and feature calls a purchase's grants need, the daily-deal
// request's answer, the bar's and the page's hooks, and the journey's
// "shop opened" line.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindShop(UnwiredList& waiting);

}  // namespace freekick::app
