#include "economy/OfficialKitsDownloadsManager.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(OfficialKitsDownloadsManager, engine::Behaviour);

OfficialKitsDownloadsManager* OfficialKitsDownloadsManager::Get() {
  return engine::FindObjectOfType<OfficialKitsDownloadsManager>();
}
