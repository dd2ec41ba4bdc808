/*
 * Registers TutorialStandInState with the engine's type registry, with TutorialState as its base.
 */
#include "match_ui/tutorial/TutorialStandInStates.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TutorialStandInState, TutorialState);
