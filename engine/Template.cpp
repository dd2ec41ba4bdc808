#include "engine/Template.h"
#include "engine/TemplateFlags.h"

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

std::unique_ptr<TemplateIndex>& indexCache() {
  static std::unique_ptr<TemplateIndex> index;
  return index;
}

constexpr const char* kIndexFile = "templates/index.json";
}  // namespace

const TemplateIndex& TemplateIndex::Packaged() {
  auto& index = indexCache();
  if (index) return *index;
  index = std::make_unique<TemplateIndex>();
  if (!Resources::DataFileExists(kIndexFile)) return *index;
  const std::string where = std::string("data/") + kIndexFile;
  auto text = Resources::ReadDataFile(kIndexFile);
  if (!text) return *index;
  // Ordered: the index's order is the order of start-up creation.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (ordered.is_discarded() || !ordered.is_object() || ordered.size() != 1 || !ordered.contains("templates") ||
      !ordered["templates"].is_object()) {
    Debug::LogError(where + ": an index is {\"templates\": {name: file, ...}}");
    return *index;
  }
  TemplateIndex read;
  for (const auto& [name, file] : ordered["templates"].items()) {
    const bool ok = file.is_string() && Resources::IsSafeRelativePath(file.get<std::string>()) &&
                    file.get<std::string>().size() > 5 &&
                    file.get<std::string>().compare(file.get<std::string>().size() - 5, 5, ".json") == 0;
    if (!ok || name.empty()) {
      Debug::LogError(where + ": /templates/" + name + ": expected a plain relative path of a .json file");
      return *index;
    }
    read.names_.push_back(name);
    read.files_.push_back(file.get<std::string>());
  }
  *index = std::move(read);
  return *index;
}

std::optional<std::string> TemplateIndex::FileOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return files_[i];
  }
  return std::nullopt;
}

std::vector<std::string> TemplateIndex::NamesWithRootFlag(std::string_view field) const {
  std::vector<std::string> out;
  for (const auto& name : names_) {
    auto t = Template::Load(name);
    if (t && TemplateRootHasFlag(*t, field)) out.push_back(name);
  }
  return out;
}

bool TemplateRootHasFlag(const Template& t, std::string_view field) {
  if (!t.data().is_object()) return false;
  const auto components = t.data().find("components");
  if (components == t.data().end() || !components->is_array()) return false;
  for (const auto& c : *components) {
    const auto fields = c.find("fields");
    if (fields == c.end() || !fields->is_object()) continue;
    const auto flag = fields->find(std::string(field));
    if (flag != fields->end() && flag->is_boolean() && flag->get<bool>()) return true;
  }
  return false;
}

Template::Template(std::string name, std::string file, nlohmann::json data)
    : name_(std::move(name)), file_(std::move(file)), data_(std::make_shared<const nlohmann::json>(std::move(data))) {}

std::shared_ptr<Template> Template::Load(std::string_view name) {
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  if (!Resources::IsSafeRelativePath(name)) {
    Debug::LogError("refused template name '" + std::string(name) + "'");
    return nullptr;
  }
  const auto listed = TemplateIndex::Packaged().FileOf(name);
  const std::string relative = listed ? "templates/" + *listed : "templates/" + std::string(name) + ".json";
  auto doc = Resources::ReadJsonFile(relative);
  if (!doc) return nullptr;
  auto tmpl = std::make_shared<Template>(std::string(name), "data/" + relative, std::move(*doc));
  cache().emplace(std::string(name), tmpl);
  return tmpl;
}

void Template::ClearCache() {
  cache().clear();
  indexCache().reset();
}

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
  std::vector<AssetExternal> assets;
  const nlohmann::json doc = ObjectLoader::Write(original, externals, &assets);
  auto tree = ObjectLoader::PrepareObject(doc, "copy of '" + original.name() + "'", true, &externals, &assets);
  if (!tree) return nullptr;
  auto roots = ObjectLoader::Create(*tree, parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
