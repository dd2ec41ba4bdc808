#pragma once
// Real-money purchases: the desktop store, the session's step 43, the
// server's validation answers, the options popup's restore and the
// journey's store line.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindRealMoneyPurchases(UnwiredList& waiting);

}  // namespace freekick::app
