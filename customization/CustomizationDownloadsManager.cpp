#include "customization/CustomizationDownloadsManager.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CustomizationDownloadsManager, engine::Behaviour);

CustomizationDownloadsManager* CustomizationDownloadsManager::Get() {
  return engine::FindObjectOfType<CustomizationDownloadsManager>();
}
