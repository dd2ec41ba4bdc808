#pragma once
// The multiplayer match's way in: the matchmaking queue, friend challenges,
// rematches and the synchronised start, bound by the composition root in one
// block of their own.

#include "app/UnwiredList.h"

namespace freekick::app {

void BindOnlineMatch(UnwiredList& waiting);
// The running match: turns, shots, outcomes, walls, the end and the quick chat (OnlineMatchFlowBindings.cpp).
void BindMatchFlow(UnwiredList& waiting);
// The club chat's connection decisions (ClubChatBindings.cpp).
void BindClubChat(UnwiredList& waiting);

}  // namespace freekick::app
