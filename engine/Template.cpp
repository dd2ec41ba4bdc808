/*
 * Turns names into parsed JSON templates, and templates or live objects into new object trees. A
 * name is resolved through the index to a file, and the parsed document lands in a name-keyed
 * cache that Load and the warm-up share. Instantiating passes a document to ObjectLoader, which
 * prepares a tree and then creates it; a live object is first written to such a document. Both
 * caches are unlocked statics, so use from several threads needs synchronization outside.
 */
#include "engine/Template.h"
#include "engine/TemplateFlags.h"
#include "engine/TemplateWarmUp.h"

#include <filesystem>

#include <map>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The transparent comparator lets find take a string_view without building a string.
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
  // Stored before anything is read, so each early return below leaves an empty index in place: a
  // missing or malformed file is not read or logged again until ClearCache.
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
  // Entries gather in a separate object, so one bad entry rejects the whole index instead of
  // leaving the entries before it.
  TemplateIndex read;
  for (const auto& [name, file] : ordered["templates"].items()) {
    // The size test comes before the subtraction, which would otherwise wrap for short names.
    // "a.json" (6) passes, ".json" (5) does not.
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
    // Loads and caches every listed template, so the first call pays for parsing them all. One
    // that fails to load is left out.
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
    // Only a JSON true counts, not 1 or "true", and one such component is enough.
    if (flag != fields->end() && flag->is_boolean() && flag->get<bool>()) return true;
  }
  return false;
}

Template::Template(std::string name, std::string file, nlohmann::json data)
    : name_(std::move(name)), file_(std::move(file)), data_(std::make_shared<const nlohmann::json>(std::move(data))) {}

namespace {
// data/<relative> of a template's file: the index's entry, else "<name>.json".
std::string RelativeFileOf(std::string_view name) {
  const auto listed = TemplateIndex::Packaged().FileOf(name);
  return listed ? "templates/" + *listed : "templates/" + std::string(name) + ".json";
}

// Collects depth first and keeps duplicates. A "template" member that is not a string is searched
// like any other value.
void CollectNames(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "template" && it->is_string()) out.push_back(it->get<std::string>());
      else CollectNames(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& item : j) CollectNames(item, out);
  }
}
}  // namespace

std::shared_ptr<Template> Template::Load(std::string_view name) {
  // A hit skips the path check because names are checked before they enter the cache. Failures are
  // not cached, so a later call tries the file again.
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  if (!Resources::IsSafeRelativePath(name)) {
    Debug::LogError("refused template name '" + std::string(name) + "'");
    return nullptr;
  }
  const std::string relative = RelativeFileOf(name);
  auto doc = Resources::ReadJsonFile(relative);
  if (!doc) return nullptr;
  auto tmpl = std::make_shared<Template>(std::string(name), "data/" + relative, std::move(*doc));
  cache().emplace(std::string(name), tmpl);
  return tmpl;
}

TemplateWarmUp::TemplateWarmUp(std::vector<std::string> names, bool nested) : nested_(nested) {
  for (std::string& name : names) {
    // listed_ remembers every queued name while names_ keeps the order: A, B, A becomes A, B.
    if (listed_.insert(name).second) names_.push_back(std::move(name));
  }
}

std::vector<std::string> TemplateWarmUp::NamesIn(const nlohmann::json& doc) {
  std::vector<std::string> names;
  CollectNames(doc, names);
  return names;
}

float TemplateWarmUp::progress() const {
  // Nested names lengthen the list, so progress can fall: 1 of 2 is 0.5, and three more names make
  // it 1 of 5, 0.2.
  return names_.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(names_.size());
}

bool TemplateWarmUp::Step(size_t bytes) {
  size_t read = 0;
  // The budget is tested before a file is read, so the last one may overshoot: with a limit of
  // 100, files of 60 and 70 are both read.
  while (next_ < names_.size() && (read == 0 || read < bytes)) {
    // A copy, because the push_back below may reallocate names_.
    const std::string name = names_[next_++];
    if (cache().find(name) != cache().end() || !Resources::IsSafeRelativePath(name)) continue;
    const std::string relative = RelativeFileOf(name);
    if (!Resources::DataFileExists(relative)) continue;
    auto text = Resources::ReadDataFile(relative);
    if (!text) continue;
    // An empty file counts as 1 byte, so the read == 0 exception applies to one file only.
    read += std::max<size_t>(text->size(), 1);
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) continue;
    if (nested_) {
      std::vector<std::string> inner;
      CollectNames(doc, inner);
      for (std::string& n : inner) {
        // Appended names are reached later by this same loop, and listed_ stops templates that
        // include each other from queuing forever.
        if (listed_.insert(n).second) names_.push_back(std::move(n));
      }
    }
    cache().emplace(name, std::make_shared<Template>(name, "data/" + relative, std::move(doc)));
  }
  return done();
}

// Templates still held through a shared_ptr survive, but a reference obtained from
// TemplateIndex::Packaged() dangles afterwards.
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

struct LiveCopies::Impl {
  Ref<const GameObject> original;
  std::string file;
  nlohmann::json doc;
  std::vector<Object*> externals;
  // Shared ownership keeps each life record readable after its object is gone, which the raw
  // pointers in externals do not allow.
  std::vector<std::shared_ptr<detail::ObjectLife>> externalLives;
  std::vector<AssetExternal> assets;

  // doc, externals and assets describe one writing of the original and go to PrepareObject
  // together, so they are replaced together.
  void WriteOriginal() {
    externals.clear();
    assets.clear();
    doc = ObjectLoader::Write(*original, externals, &assets);
    externalLives.clear();
    for (const Object* external : externals) externalLives.push_back(external->life());
  }
  // An object outside the tree that a copy would reach is gone: what the original holds now is written again.
  bool ExternalGone() const {
    for (const auto& life : externalLives) {
      if (!life->alive) return true;
    }
    return false;
  }
};

LiveCopies::LiveCopies(const GameObject& original) : impl_(std::make_unique<Impl>()) {
  // Leaves original unset, so Make reports the error.
  if (original.IsDestroyed()) return;
  impl_->original = &original;
  impl_->file = "copy of '" + original.name() + "'";
  impl_->WriteOriginal();
}

LiveCopies::~LiveCopies() = default;

GameObject* LiveCopies::Make(GameObject* parent) {
  if (!impl_->original) {
    Debug::LogError("Instantiate: the original is destroyed");
    return nullptr;
  }
  // Must come before PrepareObject, which would otherwise receive pointers to destroyed objects.
  if (impl_->ExternalGone()) impl_->WriteOriginal();
  auto tree = ObjectLoader::PrepareObject(impl_->doc, impl_->file, true, &impl_->externals, &impl_->assets);
  if (!tree) return nullptr;
  auto roots = ObjectLoader::Create(*tree, parent);
  return roots.empty() ? nullptr : roots.front();
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) { return LiveCopies(original).Make(parent); }

std::vector<GameObject*> InstantiateInactiveCopies(const GameObject& original, size_t count) {
  std::vector<GameObject*> copies;
  if (original.IsDestroyed() || original.activeSelf()) {
    Debug::LogError("InstantiateInactiveCopies: the original is destroyed or active");
    return copies;
  }
  if (count == 0) return copies;
  LiveCopies written(original);
  copies.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // A copy that fails is skipped, so the result can be shorter than count.
    if (GameObject* copy = written.Make(nullptr)) copies.push_back(copy);
  }
  return copies;
}

}  // namespace engine
