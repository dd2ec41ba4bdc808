#include "ranks/UILeaderboardLastResults.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UILeaderboardLastResults, UIDynamic::UIDynamicPanel);
