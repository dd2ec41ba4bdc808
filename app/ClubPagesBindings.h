#pragma once
// The club pages wired into the client: the club page and its popups shown
// where the club manager, the main page and the footer ask for them.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindClubPages(UnwiredList& waiting);

// The What's New notice's club actions: open the club page, or start the
// clubs soft tutorial.
void OpenClubsFromWhatsNew();
void StartClubsTutorialFromWhatsNew();

}  // namespace freekick::app
