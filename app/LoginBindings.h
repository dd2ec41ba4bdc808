#pragma once
// The signed-in player's own pieces: Apple sign-in over the device's plug-in
// (its desktop stand-in here), the user-info fan-out and the login days.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindAppleSignIn(UnwiredList& waiting);
void BindUserAccount(UnwiredList& waiting);

}  // namespace freekick::app
