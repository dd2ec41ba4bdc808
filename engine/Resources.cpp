/*
 * Turns names from data into file bytes, parsed JSON and shared assets, and remembers the results
 * in one process-wide state. Loads by path check the cache, resolve the name under resources/,
 * read the file through the data root and store the object only on success. Assets that fields
 * name are kept under keys their callers choose, beside a table of how data named them. Changing
 * the data root or resetting the engine empties these caches, while UnloadUnusedAssets removes
 * just the entries whose sole owner is the cache.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {

struct KeptAsset {
  std::shared_ptr<void> asset;
  nlohmann::json description;
};

struct State {
  std::string dataRoot;
  std::string systemFonts;
  // Keys start with the kind of load ("text:", "json:", "asset:" plus the type name), because void
  // pointers carry no type and the casts after Cached rely on the key alone.
  std::map<std::string, std::shared_ptr<void>> assets;
  std::map<std::string, KeptAsset> fieldAssets;
  // Keyed by the asset's address without owning it, so an entry must go when its asset is dropped,
  // or a later object at that address would inherit the description.
  std::map<const void*, nlohmann::json> descriptions;
};

State& state() {
  static State s;
  return s;
}

// Called from many entry points, since any of them may be the first use; the once_flag keeps that
// to a single registered hook.
void EnsureResetHook() {
  static std::once_flag once;
  std::call_once(once, [] {
    OnEngineReset([] {
      // Replacing the whole state also forgets the data root and the fonts folder, so both fall
      // back to their defaults. Templates are cached elsewhere and need their own call.
      state() = State{};
      Template::ClearCache();
    });
  });
}

}  // namespace

// Clears even when the path is unchanged, so setting the same folder again makes later loads read
// the files anew. Objects callers still hold stay alive but are no longer the cached ones.
void Resources::SetDataRoot(std::string path) {
  EnsureResetHook();
  state().dataRoot = std::move(path);
  // Assets read from the old folder no longer apply.
  state().assets.clear();
  state().fieldAssets.clear();
  state().descriptions.clear();
  Template::ClearCache();
}

std::string Resources::dataRoot() {
  if (!state().dataRoot.empty()) return state().dataRoot;
  const std::string& appData = Application::dataPath();
  return appData.empty() ? std::string("data") : appData;
}

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
  // starts at 2, equal to the size, finds an empty part and refuses the path.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool Resources::DataFileExists(std::string_view relativePath) {
  if (!IsSafeRelativePath(relativePath)) return false;
  std::error_code ec;
  // The error_code overload makes a file system error count as "no such file" instead of throwing.
  // Nothing is logged, which lets FindResourceFile probe several names quietly.
  return std::filesystem::is_regular_file(std::filesystem::path(dataRoot()) / std::string(relativePath), ec);
}

std::optional<std::string> Resources::ReadWholeFile(const std::string& path) {
  // At its size in one go: a string stream copied every template twice at
  // start-up, and grew a font's buffer step by step.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the position is the file size; a failed open becomes -1,
  // which keeps it apart from an empty file of size 0.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return std::nullopt;
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    // If the file shrank after it was measured, say from 10 bytes to 6, this cuts the text to the
    // 6 that arrived. Such a short read does not set bad(), so the text is still returned.
    text.resize(static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<std::string> Resources::ReadDataFile(std::string_view relativePath) {
  EnsureResetHook();
  const std::string shown = "data/" + std::string(relativePath);
  if (!IsSafeRelativePath(relativePath)) {
    Debug::LogError("refused data file name '" + std::string(relativePath) + "': not a plain path inside the data folder");
    return std::nullopt;
  }
  const auto full = std::filesystem::path(dataRoot()) / std::string(relativePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    Debug::LogError(shown + ": file not found (" + full.string() + ")");
    return std::nullopt;
  }
  std::optional<std::string> text = ReadWholeFile(full.string());
  if (!text) {
    Debug::LogError(shown + ": could not be read");
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> Resources::ReadJsonFile(std::string_view relativePath) {
  auto text = ReadDataFile(relativePath);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    Debug::LogError("data/" + std::string(relativePath) + ": malformed JSON: " + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> Resources::FindResourceFile(std::string_view path) {
  const std::string base = "resources/" + std::string(path);
  if (!IsSafeRelativePath(path)) {
    Debug::LogError("refused resource name '" + std::string(path) + "': not a plain path inside the data folder");
    return std::nullopt;
  }
  // The first match wins, and the name as given goes first: "kept" tries resources/kept, then
  // resources/kept.txt. The result is relative to the data root, ready for ReadDataFile or
  // ReadJsonFile.
  for (const char* ext : {"", ".txt", ".json", ".bytes"}) {
    if (DataFileExists(base + ext)) return base + ext;
  }
  Debug::LogError("data/" + base + ": resource not found");
  return std::nullopt;
}

std::shared_ptr<void> Resources::Cached(const std::string& key) {
  EnsureResetHook();
  auto it = state().assets.find(key);
  return it == state().assets.end() ? nullptr : it->second;
}

void Resources::Cache(const std::string& key, std::shared_ptr<void> asset) { state().assets[key] = std::move(asset); }

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
  const std::string key = "text:" + std::string(path);
  if (auto cached = Cached(key)) return std::static_pointer_cast<TextAsset>(cached);
  auto file = FindResourceFile(path);
  if (!file) return nullptr;
  auto text = ReadDataFile(*file);
  if (!text) return nullptr;
  // The name drops folders and the last extension: "ui/intro.txt" gives "intro".
  std::string name = std::filesystem::path(std::string(path)).stem().string();
  auto asset = std::make_shared<TextAsset>(std::move(name), std::move(*text));
  Cache(key, asset);
  return asset;
}

std::shared_ptr<nlohmann::json> Resources::LoadJson(std::string_view path) {
  const std::string key = "json:" + std::string(path);
  if (auto cached = Cached(key)) return std::static_pointer_cast<nlohmann::json>(cached);
  auto file = FindResourceFile(path);
  if (!file) return nullptr;
  auto doc = ReadJsonFile(*file);
  if (!doc) return nullptr;
  auto asset = std::make_shared<nlohmann::json>(std::move(*doc));
  Cache(key, asset);
  return asset;
}

namespace {

class UnloadOperation : public AsyncOperation {
 public:
  void Finish() { Complete(); }
};

// Taking the operation by value keeps it alive in the coroutine until the next frame, even if the
// caller discards the returned pointer.
Routine FinishNextFrame(std::shared_ptr<UnloadOperation> operation) {
  co_await NextFrame{};
  operation->Finish();
}

}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  EnsureResetHook();
  auto& s = state();
  // A dropped asset may have held others (a sprite its texture): repeat until nothing goes.
  for (bool dropped = true; dropped;) {
    // With "outer" as the sole other holder of "inner", the first pass meets "inner" at count 2
    // and keeps it, then erases "outer". The second pass finds "inner" at 1 and erases it; a third
    // finds nothing and ends the loop.
    dropped = false;
    for (auto it = s.assets.begin(); it != s.assets.end();) {
      if (it->second.use_count() > 1) {
        ++it;
        continue;
      }
      it = s.assets.erase(it);
      dropped = true;
    }
    for (auto it = s.fieldAssets.begin(); it != s.fieldAssets.end();) {
      if (it->second.asset.use_count() > 1) {
        ++it;
        continue;
      }
      // Must come before the erase, which may destroy the asset and invalidates the iterator that
      // supplies its address.
      s.descriptions.erase(it->second.asset.get());
      it = s.fieldAssets.erase(it);
      dropped = true;
    }
  }
  // Templates stay: they are the packaged, read-only files the pages are built
  // from, and dropping them here freed megabytes of parsed documents in one
  // frame only for the next pages to read and parse the same files again.
  auto operation = std::make_shared<UnloadOperation>();
  if (Engine::Current() == nullptr) {
    operation->Finish();
  } else {
    StartRoutine(FinishNextFrame(operation));
  }
  return operation;
}

std::optional<std::string> Resources::ReadResource(std::string_view path, std::string& error, std::string* where) {
  EnsureResetHook();
  if (!IsSafeRelativePath(path)) {
    error = "refused name '" + std::string(path) + "': not a plain relative path inside the data folder";
    return std::nullopt;
  }
  const std::string relative = "resources/" + std::string(path);
  const auto full = std::filesystem::path(dataRoot()) / relative;
  std::error_code ec;
  if (std::filesystem::is_regular_file(full, ec)) {
    if (where) *where = "data/" + relative;
    const auto size = std::filesystem::file_size(full, ec);
    // Checked before reading, so an oversized file never fills memory. A file of exactly 67108864
    // bytes still passes. A file that exists but fails here ends the search; bundles are not
    // tried.
    if (ec || size > kMaxResourceBytes) {
      error = "data/" + relative + ": " + (ec ? "cannot be read" : "larger than " + std::to_string(kMaxResourceBytes) + " bytes");
      return std::nullopt;
    }
    std::optional<std::string> bytes = ReadWholeFile(full.string());
    if (!bytes) error = "data/" + relative + ": cannot be read";
    return bytes;
  }
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    for (const auto& name : bundle->GetAllAssetNames()) {
      // Bundle names are compared with the path as given, without "resources/" and without trying
      // extensions.
      if (name != path) continue;
      auto asset = bundle->LoadAsset(name);
      // An unloaded asset does not end the search; a later bundle may still supply the name.
      if (!asset || asset->isUnloaded()) continue;
      if (where) *where = "bundle '" + bundle->name() + "': " + name;
      return asset->bytes();
    }
  }
  error = "data/" + relative + ": not found (nor in a loaded bundle)";
  return std::nullopt;
}

std::shared_ptr<void> Resources::FindAsset(const std::string& key) {
  EnsureResetHook();
  auto it = state().fieldAssets.find(key);
  return it == state().fieldAssets.end() ? nullptr : it->second.asset;
}

void Resources::KeepAsset(const std::string& key, std::shared_ptr<void> asset, nlohmann::json description) {
  EnsureResetHook();
  // The address has to be taken here, before the next line moves the pointer away.
  state().descriptions[asset.get()] = description;
  state().fieldAssets[key] = KeptAsset{std::move(asset), std::move(description)};
}

nlohmann::json Resources::DescriptionOf(const void* raw) {
  auto it = state().descriptions.find(raw);
  return it == state().descriptions.end() ? nlohmann::json() : it->second;
}

void Resources::SetSystemFontsFolder(std::string path) {
  EnsureResetHook();
  state().systemFonts = std::move(path);
}

std::string Resources::systemFontsFolder() {
  return state().systemFonts.empty() ? std::string("/usr/share/fonts/truetype") : state().systemFonts;
}

}  // namespace engine
