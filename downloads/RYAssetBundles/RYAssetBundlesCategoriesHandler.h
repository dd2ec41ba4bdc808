#pragma once

#include <memory>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/RYAssetBundlesCategoryDefinition.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include "engine/Transform.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;

enum class CategorySubscriptionType : int32_t { Runtime = 0, Static = 1 };
}  // namespace Quillon::RYAssetBundles

namespace Quillon::RYAssetBundles::Internal {

// Keeps the categories of the loaded managers; runtime category objects go under `defined`.
class RYAssetBundlesCategoriesHandler : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

  // The handler that registered itself, else the first one in the loaded scenes; may be null.
  static RYAssetBundlesCategoriesHandler* Instance();
  // Last registered first; destroyed categories are dropped.
  static std::vector<std::shared_ptr<CategoryDefinitionData>> GetDefinedCategories();
  static void Subscribe(RYAssetBundlesCategoryDefinition* definition);
  static void Unsubscribe(RYAssetBundlesCategoryDefinition* category);
  static bool CategoryIsDefined(CategoryDefinitionData& newData, RYAssetBundlesCategoryDefinition*& existentCategory);
  // The runtime category of a manager: shared with managers of the same folder, else made.
  static RYAssetBundlesCategoryDefinition* Subscribe(RYAssetBundlesManager& manager,
                                                     std::shared_ptr<CategoryDefinitionData> data,
                                                     const std::string& identifierName);

  engine::Ref<engine::Transform> defined;
};

}  // namespace Quillon::RYAssetBundles::Internal
