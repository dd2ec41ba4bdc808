#pragma once
// The friends page: how the lobby, the tiers page and the user panel open it,
// and what the page reaches above itself (footer, currency bar, pages).

#include "app/UnwiredList.h"

namespace freekick::app {

void BindFriendsPage(UnwiredList& waiting);

}  // namespace freekick::app
