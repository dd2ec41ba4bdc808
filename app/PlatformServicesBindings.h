#pragma once
// The device bridges and outside services: company pages, device language,
// native touches, the games platform and the social network.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindPlatformServices(UnwiredList& waiting);

}  // namespace freekick::app
