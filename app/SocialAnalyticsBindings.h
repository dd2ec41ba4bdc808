#pragma once
// The social analytics: the gift flows of the play-with-friends page and
// the inbox they count from, the page's and the login page's visits, a club's
// look as the server answered it and the stickers the player sends.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindSocialAnalytics(UnwiredList& waiting);

}  // namespace freekick::app
