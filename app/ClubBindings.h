#pragma once
// The club library's answers to the pages below it: membership and club logos.

#include "app/UnwiredList.h"

namespace engine {
class GameObject;
}
namespace RYClubs {
class UIClubLogo;
}

namespace freekick::app {

void BindClubs(UnwiredList& waiting);

// The player is in a club: never while no club manager exists.
bool PlayerIsInClub();
// The club-logo widget inside a logo view, or null when the view holds none.
RYClubs::UIClubLogo* ClubLogoIn(engine::GameObject* view);

}  // namespace freekick::app
