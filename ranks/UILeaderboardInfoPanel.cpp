#include "ranks/UILeaderboardInfoPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UILeaderboardInfoPanel, UIDynamic::UIDynamicPanel);
