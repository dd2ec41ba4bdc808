#pragma once
// Other players' profiles: the popup's user-info requests and answers, the
// header's level perception, and the journey line of a filled popup.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindUserProfiles(UnwiredList& waiting);

}  // namespace freekick::app
