#include "ranks/UICompetitionPrizePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICompetitionPrizePanel, UIDynamic::UIDynamicPanel);
