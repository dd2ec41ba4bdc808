#pragma once
// The ball cosmetics (trails and goal effects). Least form: it keeps the
// cosmetic assets bundles hand it and the bundle managers it listens to.

#include <memory>
#include <vector>

#include "core/Manager.h"
#include "customization/balls/BallCustomizationItemModelSO.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

class BallsCustomizationDataManager : public Manager<BallsCustomizationDataManager> {
 public:
  void AddBallCustomizationItemModel(std::shared_ptr<BallCustomizationItemModelSO> model) {
    if (model) itemModels.push_back(std::move(model));
  }
  // Registers its bundle listener with the item bundle manager (held once).
  void RegisterListener();

  std::vector<std::shared_ptr<BallCustomizationItemModelSO>> itemModels;
  bool listenerRegistered = false;
};
