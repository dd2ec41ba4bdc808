#pragma once
// What the customisation and the missions ask of the features above them:
// the shop, its popup and currency bar for the balls and stats panels, the
// campaigns' news of the customise and emotes pages, and the prize popup,
// flying coins and bag page that a mission's claim shows.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLayerCustomization(UnwiredList& waiting);

}  // namespace freekick::app
