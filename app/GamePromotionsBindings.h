#pragma once
// The game's moments reach the promotions: level-ups, purchases and match
// ends become promotion events, the store's answers settle offer purchases,
// and a match holds the promotion clock while it plays.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindGamePromotions(UnwiredList& waiting);

}  // namespace freekick::app
