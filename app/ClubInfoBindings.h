#pragma once
// Being in a club: the club information panel where a club row, a profile
// or the reward page asks for it, and what the my-club and create tabs and
// the invitations popup reach above the club pages.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubInfo(UnwiredList& waiting);

}  // namespace freekick::app
