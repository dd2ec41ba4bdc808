#include "engine/Template.h"

#include <map>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Resources.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Template>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
  return templates;
}
}  // namespace

std::shared_ptr<Template> Template::Load(std::string_view name) {
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  if (!Resources::IsSafeRelativePath(name)) {
    Debug::LogError("refused template name '" + std::string(name) + "'");
    return nullptr;
  }
  const std::string relative = "templates/" + std::string(name) + ".json";
  auto doc = Resources::ReadJsonFile(relative);
  if (!doc) return nullptr;
  auto tmpl = std::make_shared<Template>(std::string(name), "data/" + relative, std::move(*doc));
  cache().emplace(std::string(name), tmpl);
  return tmpl;
}

void Template::ClearCache() { cache().clear(); }

GameObject* Instantiate(const Template& original, GameObject* parent) {
  auto tree = ObjectLoader::PrepareTemplate(original.name(), original.data(), original.file());
  if (!tree) return nullptr;
  auto roots = ObjectLoader::Create(*tree, parent);
  return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent) {
  if (!original) {
    Debug::LogError("Instantiate: the template is null");
    return nullptr;
  }
  return Instantiate(*original, parent);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  if (original.IsDestroyed()) {
    Debug::LogError("Instantiate: the original is destroyed");
    return nullptr;
  }
  std::vector<Object*> externals;
  const nlohmann::json doc = ObjectLoader::Write(original, externals);
  auto tree = ObjectLoader::PrepareObject(doc, "copy of '" + original.name() + "'", true, &externals);
  if (!tree) return nullptr;
  auto roots = ObjectLoader::Create(*tree, parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
