#pragma once

#include "app/UnwiredList.h"

namespace freekick::app {

// The shop's offers: the POM promotion, the piggy bank's opening page, its
// popups, and the promotion confirm popups.
void BindShopOffers(UnwiredList& waiting);

}  // namespace freekick::app
