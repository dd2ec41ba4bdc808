#include "match_ui/tutorial/TutorialStandInStates.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TutorialStandInState, TutorialState);
ENGINE_REGISTER_TYPE(ShootingRaceTutorial, TutorialStandInState);
ENGINE_REGISTER_TYPE(MatchWithBotShootingRace, TutorialStandInState);
ENGINE_REGISTER_TYPE(FreeKicksUnlocked, TutorialStandInState);
ENGINE_REGISTER_TYPE(MatchWithBotFreeKicks, TutorialStandInState);
ENGINE_REGISTER_TYPE(FreeKicksTutorialMain, TutorialStandInState);
