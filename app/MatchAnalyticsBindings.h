#pragma once
// The match analytics: the hub hears matchmaking, the match's set-up, its
// in-match facts and its end; the builders read the player's ball, skills,
// skin and trail, the modes and the computer opponent at send time.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindMatchAnalytics(UnwiredList& waiting);
// The reward page's arrival as a page visit, innermost in the finished match's notices.
void BindRewardEnterAnalytics();

}  // namespace freekick::app
