#pragma once
// Packaged data: the data root, safe relative paths, and Resources::Load for
// templates (data/templates/<name>.json), text assets and JSON data assets
// (data/resources/<path>).
//
// A data asset file names its registered type and its fields:
//   {"type": "ShopConfig", "fields": {"currency": "coins", "prices": [10, 20]}}
// Loaded assets are cached by path until UnloadUnusedAssets (which drops those
// nothing else holds) or engine teardown.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  const std::string& bytes() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

class Resources {
 public:
  // The packaged data folder. Empty (the default) means Application::dataPath(),
  // and "data" when that is empty too. Reset at engine teardown.
  static void SetDataRoot(std::string path);
  static std::string dataRoot();

  // A path inside the data folder: relative, '/'-separated, no empty, "." or ".."
  // segments, no backslashes or NULs. Names from data may not leave the folder.
  static bool IsSafeRelativePath(std::string_view path);

  // Reads <data root>/<relativePath>; logs an error naming the file and returns
  // nothing when it is unsafe, missing or unreadable.
  static std::optional<std::string> ReadDataFile(std::string_view relativePath);
  static bool DataFileExists(std::string_view relativePath);
  // The whole of a file, read at its size; nothing when it cannot be opened or read.
  static std::optional<std::string> ReadWholeFile(const std::string& path);
  // ReadDataFile + parse; a syntax error is logged with the file, line and column.
  static std::optional<nlohmann::json> ReadJsonFile(std::string_view relativePath);

  // Template by name (data/templates/<name>.json).
  static std::shared_ptr<Template> LoadTemplate(std::string_view name) { return Template::Load(name); }
  // data/resources/<path>, as given or with .txt, .json or .bytes added.
  static std::shared_ptr<TextAsset> LoadText(std::string_view path);
  static std::shared_ptr<nlohmann::json> LoadJson(std::string_view path);

  // Load<Template>, Load<TextAsset>, or Load<T> for a data asset type T with
  // Fields(); the file may name T or a registered subclass of it.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path);

  // Drops every cached asset that nothing outside the cache holds any more
  // (an asset still referenced stays cached, so a second load gives the same
  // object). The operation completes on the next frame, at once without a
  // running engine.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  // ---- assets named by fields (engine/Assets.h) ----
  // The bytes of resource `path`: data/resources/<path>, else the asset of that
  // path in a loaded bundle (first loaded first). Nothing, with `error` set,
  // when the path is unsafe or nothing holds it. `where` receives the place
  // read, for messages ("data/resources/ui/atlas.png", "bundle 'balls': ball.png").
  static std::optional<std::string> ReadResource(std::string_view path, std::string& error,
                                                 std::string* where = nullptr);
  // Files read as resources are refused above this size.
  static constexpr size_t kMaxResourceBytes = 64u * 1024u * 1024u;
  // A shared asset cached under `key`, or null.
  static std::shared_ptr<void> FindAsset(const std::string& key);
  // Caches `asset` under `key`; `description` is how data names it (written
  // back when a field holding it is written out).
  static void KeepAsset(const std::string& key, std::shared_ptr<void> asset, nlohmann::json description);
  // How data named the asset at `raw` (null when it was made in code).
  static nlohmann::json DescriptionOf(const void* raw);

  // The system's font folder, where font resources may name faces ("system").
  static void SetSystemFontsFolder(std::string path);
  static std::string systemFontsFolder();

 private:
  static std::optional<std::string> FindResourceFile(std::string_view path);
  static std::shared_ptr<void> Cached(const std::string& key);
  static void Cache(const std::string& key, std::shared_ptr<void> asset);
  template <class T>
  static std::shared_ptr<T> LoadDataAsset(std::string_view path);
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
  if constexpr (std::is_same_v<T, Template>) {
    return LoadTemplate(path);
  } else if constexpr (std::is_same_v<T, TextAsset>) {
    return LoadText(path);
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return LoadJson(path);
  } else {
    return LoadDataAsset<T>(path);
  }
}

template <class T>
std::shared_ptr<T> Resources::LoadDataAsset(std::string_view path) {
  static_assert(HasFields<T>, "a data asset type lists its Fields()");
  const std::string key = "asset:" + std::string(typeid(T).name()) + ":" + std::string(path);
  if (auto cached = Cached(key)) return std::static_pointer_cast<T>(cached);
  auto file = FindResourceFile(path);
  if (!file) return nullptr;
  auto doc = ReadJsonFile(*file);
  if (!doc) return nullptr;
  const std::string where = "data/" + *file;
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    TypeRegistry::LogError(where + ": /type: a data asset names its type");
    return nullptr;
  }
  const std::string typeName = (*doc)["type"].get<std::string>();
  auto& registry = TypeRegistry::Instance();
  if (!registry.FindType(typeName)) {
    TypeRegistry::LogError(where + ": /type: unknown type name '" + typeName + "'");
    return nullptr;
  }
  std::unique_ptr<T> asset = registry.Create<T>(typeName);
  if (!asset) {
    TypeRegistry::LogError(where + ": /type: '" + typeName + "' cannot be loaded here");
    return nullptr;
  }
  for (const auto& [k, v] : doc->items()) {
    if (k != "type" && k != "fields") {
      TypeRegistry::LogError(where + ": /" + k + ": unknown member");
      return nullptr;
    }
  }
  if (doc->contains("fields")) {
    JsonFieldReader reader((*doc)["fields"], where, "/fields");
    reader.Read(*asset);
    if (!reader.pendingRefs().empty()) reader.Error("a data asset cannot reference scene objects");
    for (const auto& w : reader.warnings()) Debug::LogWarning(w);
    if (!reader.errors().empty()) {
      for (const auto& e : reader.errors()) TypeRegistry::LogError(e);
      return nullptr;
    }
  }
  std::shared_ptr<T> shared(std::move(asset));
  Cache(key, shared);
  return shared;
}

}  // namespace engine
