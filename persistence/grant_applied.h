#pragma once
// The game event of a pay-out the server confirmed and the grant applier
// applied (once per pay-out). Its data: "kind", "key", "source", "coins",
// "cash", "items" and "late".

#include "core/gameevents/GameEventFunction.h"

namespace RYGameEvents {

class grant_applied : public GameEventFunction {};

}  // namespace RYGameEvents
