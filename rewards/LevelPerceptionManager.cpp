#include "rewards/LevelPerceptionManager.h"

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LevelPerceptionManager, engine::Behaviour);

void LevelPerceptionManager::LoadConfiguration() {
  if (ConfigurationManager* config = ConfigurationManager::Get())
    configuration_ = config->ParseLevelPerceptionConfiguration();
}
