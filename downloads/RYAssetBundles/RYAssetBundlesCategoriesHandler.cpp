/*
 * Keeps one process-wide list of asset-bundle categories and finds or makes the category a manager
 * belongs to. A manager's set-up calls the Subscribe overload that takes the manager: it looks for
 * a listed category with the same name and path, builds a runtime one if there is none, parents
 * the manager under it and lists it. The list and the current handler live in function-local
 * state, so the static methods also work when no handler object exists.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesCategoriesHandler.h"

#include <algorithm>
#include <mutex>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
struct Statics {
  engine::Ref<RYAssetBundlesCategoriesHandler> instance;
  std::vector<engine::Ref<RYAssetBundlesCategoryDefinition>> categories;
};
// The reset hook is registered on the first call alone; it drops the references so that one engine
// run leaves nothing for the next.
Statics& State() {
  static Statics statics;
  static std::once_flag once;
  std::call_once(once, [] { engine::OnEngineReset([] { statics = Statics{}; }); });
  return statics;
}
}  // namespace

void RYAssetBundlesCategoriesHandler::Awake() { State().instance = this; }

void RYAssetBundlesCategoriesHandler::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("defined", defined);
}

void RYAssetBundlesCategoriesHandler::OnDestroy() {
  // A later handler may have replaced this one in Awake, and its registration has to survive this
  // destruction.
  if (State().instance.get() == this) State().instance.Reset();
}

RYAssetBundlesCategoriesHandler* RYAssetBundlesCategoriesHandler::Instance() {
  Statics& state = State();
  // A failed search is not remembered: while the result is null, each call searches the scenes
  // again.
  if (!state.instance) state.instance = engine::FindObjectOfType<RYAssetBundlesCategoriesHandler>();
  return state.instance.get();
}

std::vector<std::shared_ptr<CategoryDefinitionData>> RYAssetBundlesCategoriesHandler::GetDefinedCategories() {
  auto& categories = State().categories;
  std::vector<std::shared_ptr<CategoryDefinitionData>> definitions;
  // Going backwards keeps an erase at i from skipping entries, since it shifts just those already
  // visited: three entries are taken as 2, 1, 0, and an empty list never enters the loop.
  for (size_t i = categories.size(); i-- > 0;) {
    if (!categories[i]) {
      categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (auto definition = categories[i]->GetMyDefinition()) definitions.push_back(definition);
  }
  return definitions;
}

void RYAssetBundlesCategoriesHandler::Subscribe(RYAssetBundlesCategoryDefinition* definition) {
  if (definition == nullptr) return;
  auto& categories = State().categories;
  for (const auto& category : categories) {
    if (category.get() == definition) return;
  }
  categories.emplace_back(definition);
}

void RYAssetBundlesCategoriesHandler::Unsubscribe(RYAssetBundlesCategoryDefinition* category) {
  auto& categories = State().categories;
  auto it = std::find_if(categories.begin(), categories.end(), [category](const auto& ref) { return ref.get() == category; });
  if (it != categories.end()) categories.erase(it);
}

bool RYAssetBundlesCategoriesHandler::CategoryIsDefined(CategoryDefinitionData& newData,
                                                        RYAssetBundlesCategoryDefinition*& existentCategory) {
  existentCategory = nullptr;
  for (const auto& category : State().categories) {
    if (!category) continue;
    auto definition = category->GetMyDefinition();
    // Both parts must match: the same name under another path is a different category.
    if (definition && definition->Category() == newData.Category() && definition->absolutePath == newData.absolutePath) {
      existentCategory = category.get();
      return true;
    }
  }
  return false;
}

RYAssetBundlesCategoryDefinition* RYAssetBundlesCategoriesHandler::Subscribe(RYAssetBundlesManager& manager,
                                                                            std::shared_ptr<CategoryDefinitionData> data,
                                                                            const std::string& identifierName) {
  if (!data) return nullptr;
  RYAssetBundlesCategoryDefinition* category = nullptr;
  if (!CategoryIsDefined(*data, category)) {
    // An identifier "Shop" gives an object named "ShopCategory"; without one the category's own
    // name is used.
    const std::string objectName = (identifierName.empty() ? data->Category() : identifierName) + "Category";
    RYAssetBundlesCategoriesHandler* handler = Instance();
    // With no handler, or none with `defined` set, the holder gets a null parent.
    engine::GameObject* holder =
        engine::GameObject::Create(objectName, handler && handler->defined ? handler->defined->gameObject() : nullptr);
    auto* runtime = holder->AddComponent<RYAssetBundlesRuntimeCategory>();
    runtime->SetMyDefinition(data);
    category = runtime;
  }
  engine::Transform* categoryTransform = category->transform();
  if (manager.transform()->parent() != categoryTransform) manager.transform()->SetParent(categoryTransform, false);
  // A reused category is already listed, and the duplicate check in this overload leaves it in its
  // place.
  Subscribe(category);
  return category;
}

}  // namespace Quillon::RYAssetBundles::Internal

ENGINE_REGISTER_TYPE(Quillon::RYAssetBundles::Internal::RYAssetBundlesCategoriesHandler, engine::Component);
