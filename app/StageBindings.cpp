#include "app/StageBindings.h"

#include "downloads/DynamicImageCacher.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageBundlesSource.h"
#include "presentation/stage/StageGraphicManager.h"

namespace freekick::app {

void BindStages(UnwiredList& /*waiting*/) {
  // Stages load from the stadium category's bundles; without its manager the loader's wait
  // runs out and the packaged stage takes over.
  StageGraphicManager::hooks().stageAssets = [] { return StageBundlesSource::OfStagesManager(); };

  StadiumPersonalization::hooks().loadTextureWithId = [](const std::string& id, const auto& callback) {
    DynamicImageCacher* cacher = DynamicImageCacher::Get();
    if (cacher == nullptr) {
      callback(false, nullptr);
      return;
    }
    cacher->LoadTextureWithID(id, callback);
  };
}

}  // namespace freekick::app
