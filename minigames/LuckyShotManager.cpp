#include "minigames/LuckyShotManager.h"

#include "engine/TypeRegistry.h"

void LuckyShotManager::QuitLuckyShot(bool, bool) { ChallengeOnGoing = false; }

ENGINE_REGISTER_TYPE(LuckyShotManager, engine::Component);
