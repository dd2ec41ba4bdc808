#include "customization/balls/BallsCustomizationDataManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BallsCustomizationDataManager, engine::Behaviour);

void BallsCustomizationDataManager::RegisterListener() { listenerRegistered = true; }
