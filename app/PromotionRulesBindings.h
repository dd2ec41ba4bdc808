#pragma once
// The rules' questions about promotions and their promotion actions, and the
// tier label's last requested tier promotion; the country login event.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindPromotionRules(UnwiredList& waiting);

// Each new session publishes the player's country with the first own user info that follows.
void BindCountryLoginEvent(UnwiredList& waiting);

}  // namespace freekick::app
