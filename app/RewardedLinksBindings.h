#pragma once
// Rewarded links: the session's redeem attempt and the game server's
// reward-link grants reach the rewarded-links component.

#include "app/UnwiredList.h"

namespace freekick::app {

// After the promotion engine's and the user account's bindings: it keeps theirs.
void BindRewardedLinks(UnwiredList& waiting);

}  // namespace freekick::app
