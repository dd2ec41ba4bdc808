#include "career/TiersAndStadiumsDownloadsManager.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TiersAndStadiumsDownloadsManager, engine::Behaviour);

TiersAndStadiumsDownloadsManager* TiersAndStadiumsDownloadsManager::Get() {
  return engine::FindObjectOfType<TiersAndStadiumsDownloadsManager>();
}
