#pragma once

#include <memory>

#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "engine/Behaviour.h"

namespace Quillon::RYAssetBundles {

// A component that names one category.
class RYAssetBundlesCategoryDefinition : public engine::MonoBehaviour {
 public:
  // Null when the component defines nothing.
  virtual std::shared_ptr<CategoryDefinitionData> GetMyDefinition() = 0;
};

// A category set in the editor data; this platform uses the Android definition.
class RYAssetBundlesStaticCategory : public RYAssetBundlesCategoryDefinition {
 public:
  std::shared_ptr<CategoryDefinitionData> GetMyDefinition() override { return androidDefinition; }

  std::shared_ptr<CategoryDefinitionData> iOSDefinition;
  std::shared_ptr<CategoryDefinitionData> androidDefinition;
};

namespace Internal {
// A category made at run time for a manager set up with a path.
class RYAssetBundlesRuntimeCategory : public RYAssetBundlesCategoryDefinition {
 public:
  std::shared_ptr<CategoryDefinitionData> GetMyDefinition() override { return myDefinition; }
  void SetMyDefinition(std::shared_ptr<CategoryDefinitionData> data) { myDefinition = std::move(data); }

  std::shared_ptr<CategoryDefinitionData> myDefinition;
};
}  // namespace Internal

}  // namespace Quillon::RYAssetBundles
