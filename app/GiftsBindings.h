#pragma once
// The gift flows' server steps: their time-out host and length, the
// connection they listen to, the coin updates they wait for and the balance
// they set once the collected gifts are in; the gifts manager's settings and
// the suggestions' pacing.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindGiftSteps(UnwiredList& waiting);
void BindGiftsManager(UnwiredList& waiting);

}  // namespace freekick::app
