#pragma once
// What the prizes, bags, level-up and mini-games panel ask of the features
// above them: the special events and their ticket, the career's lives, the
// adverts, the season pass, the lobby's footer and main page, the promotions.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindLayerRewards(UnwiredList& waiting);

}  // namespace freekick::app
