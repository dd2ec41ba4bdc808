#include "ranks/UILeaderboardInfoLeaguePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UILeaderboardInfoLeaguePanel, UIDynamic::UIDynamicPanel);
