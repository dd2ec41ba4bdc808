#pragma once
// The account deletion in the client: the consent service's answers reach it,
// the main page asks it for the once-per-session reminder, and each session
// state re-arms it.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAccountDeletion(UnwiredList& waiting);
// Session step 42.
void AccountDeletionOnSessionState();

}  // namespace freekick::app
