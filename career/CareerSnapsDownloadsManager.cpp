#include "career/CareerSnapsDownloadsManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerSnapsDownloadsManager, DownloadsBaseManager);

void CareerSnapsDownloadsManager::RefreshLoadRequest() {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return;
  packages_.clear();
  for (const auto& [sprite, package] : config->GetAllCareerSnapPackagesDict()) {
    if (std::find(packages_.begin(), packages_.end(), package) == packages_.end()) packages_.push_back(package);
  }
}
