#pragma once
// The account deletion and the notice queue in the client. The deletion hears
// the consent service's answers, the main page asks it for the once-per-session
// reminder and each session state re-arms it; the queue hears of switches
// between the menus and a match.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindDeletionAndNotices(UnwiredList& waiting);
// Session step 42.
void AccountDeletionOnSessionState();

}  // namespace freekick::app
