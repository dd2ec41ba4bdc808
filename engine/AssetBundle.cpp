/*
 * Opens asset bundles, which are zip archives described by a manifest.json, and serves their
 * assets from memory. Open reads the manifest and every listed asset up front; LoadFromFile then
 * refuses a name that is already loaded and adds the bundle to the shared Loaded() list. Lookups
 * work only while the bundle is loaded, and Unload takes it off the list, emptying its assets too
 * if asked. A bundle whose manifest has a "bundles" object also carries an AssetBundleManifest,
 * which answers questions about hashes and dependencies.
 */
#include "engine/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "platform/Zip.h"

namespace engine {

namespace {

// The list shares ownership, so a loaded bundle stays alive until Unload even if no caller keeps
// it.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}

// Registers a single hook however many bundles are loaded. Without it, bundles would outlive an
// engine reset and their names would be refused at the next load.
void EnsureResetHook() {
  static std::once_flag once;
  std::call_once(once, [] { OnEngineReset([] { AssetBundle::UnloadAllAssetBundles(true); }); });
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // step.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts only the last extension: "ui/kit.prefab.json" gives "kit.prefab". A name that starts with
// its only dot is kept whole.
std::string Stem(const std::string& path) {
  const std::string file = FileName(path);
  const size_t dot = file.rfind('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// A missing key is an empty list, but a wrong shape throws; Open catches that and turns it into
// its error text.
std::vector<std::string> StringList(const nlohmann::json& data, const char* key) {
  std::vector<std::string> list;
  if (!data.contains(key)) return list;
  const auto& value = data.at(key);
  if (!value.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
  for (const auto& item : value) {
    if (!item.is_string()) throw std::runtime_error(std::string("\"") + key + "\" holds a non-text entry");
    list.push_back(item.get<std::string>());
  }
  return list;
}

Hash128 HashOf(const nlohmann::json& data) {
  if (!data.contains("hash")) return {};
  if (!data.at("hash").is_string()) throw std::runtime_error("\"hash\" is not text");
  return Hash128::Parse(data.at("hash").get<std::string>());
}

// The request and path are taken by value because the coroutine goes on after the caller has
// returned, when references could dangle. After the wait the load runs in one go, and finish gets
// null if it fails.
engine::Routine FinishCreate(std::shared_ptr<AssetBundleCreateRequest> request, std::string path,
                             void (*finish)(AssetBundleCreateRequest&, std::shared_ptr<AssetBundle>)) {
  co_await NextFrame{};
  finish(*request, AssetBundle::LoadFromFile(path));
}

}  // namespace

// Digit i is counted from the low end of each half, so i = 0 lands at index 15 for high and 31 for
// low. With high 0x1 and low 0xab, the text is fifteen zeros, "1", fourteen zeros, "ab".
std::string Hash128::ToString() const {
  static const char* kDigits = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    text[static_cast<size_t>(15 - i)] = kDigits[(high >> (4 * i)) & 0xf];
    text[static_cast<size_t>(31 - i)] = kDigits[(low >> (4 * i)) & 0xf];
  }
  return text;
}

// Accepts exactly 32 hex digits in either case. Any other text gives a default hash, never a
// partly filled one.
Hash128 Hash128::Parse(std::string_view text) {
  if (text.size() != 32) return {};
  Hash128 hash;
  for (size_t i = 0; i < 32; ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint64_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint64_t>(c - 'a' + 10);
    } else {
      return {};
    }
    uint64_t& half = i < 16 ? hash.high : hash.low;
    // Each digit moves the earlier ones up four bits: after "1" then "f" the half holds 0x1f.
    half = (half << 4) | digit;
  }
  return hash;
}

// Parses the bytes anew on every call, so each caller gets a separate Template. An unloaded asset
// gives null without a log entry, while bad JSON is logged.
std::shared_ptr<Template> BundleAsset::AsTemplate() const {
  if (unloaded_) return nullptr;
  const std::string file = bundleName_ + "/" + name_;
  nlohmann::json data = nlohmann::json::parse(bytes_, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    Debug::LogError("Asset '" + file + "' is not an object template");
    return nullptr;
  }
  return std::make_shared<Template>(Stem(name_), file, std::move(data));
}

AssetBundleManifest::AssetBundleManifest(std::vector<Entry> entries) : entries_(std::move(entries)) {
  // Reads entries_ because the parameter has already been moved from. Positions are stored instead
  // of pointers.
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].name, i);
}

// The pointer leads into entries_, so it must not be kept longer than the manifest.
const AssetBundleManifest::Entry* AssetBundleManifest::Find(const std::string& bundleName) const {
  auto found = index_.find(bundleName);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& bundleName) const {
  const Entry* entry = Find(bundleName);
  return entry ? entry->hash : Hash128{};
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundleName) const {
  const Entry* entry = Find(bundleName);
  return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
  std::vector<std::string> result;
  // The starting bundle counts as seen, so a cycle leading back to it doesn't list it as its own
  // dependency. If A needs B and C, and B needs D, the result is B, D, C.
  std::unordered_set<std::string> seen = {bundleName};
  // Depth first, in listed order, each once; a cycle stops where a bundle comes
  // again. The walk keeps its own stack: a chain of dependencies can be as
  // long as the manifest.
  struct Level {
    const Entry* entry;
    size_t next;
  };
  std::vector<Level> stack;
  if (const Entry* root = Find(bundleName)) stack.push_back({root, 0});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.entry->dependencies.size()) {
      stack.pop_back();
      continue;
    }
    // The position has to advance before the push below, which may move the stack's storage and
    // leave level dangling. The dependency name lives in the manifest's entry, so it stays valid.
    const std::string& dependency = level.entry->dependencies[level.next++];
    if (!seen.insert(dependency).second) continue;
    result.push_back(dependency);
    // A dependency that the manifest doesn't describe is still listed, but there is nothing below
    // it to walk.
    if (const Entry* entry = Find(dependency)) stack.push_back({entry, 0});
  }
  return result;
}

// Builds the bundle without adding it to the list or marking it loaded; that is left to
// LoadFromFile. Every failure returns null with the reason in error.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string& error) {
  try {
    platform::ZipArchive archive = platform::ZipArchive::OpenFile(path);
    const auto manifestBytes = archive.ReadEntry(kManifestEntry, 4 * 1024 * 1024);
    if (!manifestBytes) {
      error = "it has no manifest.json";
      return nullptr;
    }
    const nlohmann::json data =
        nlohmann::json::parse(manifestBytes->begin(), manifestBytes->end(), nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
      error = "its manifest.json is not a JSON object";
      return nullptr;
    }
    // It has to be held by a shared_ptr, since Unload calls shared_from_this.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path_ = path;
    if (!data.contains("name") || !data.at("name").is_string() || data.at("name").get<std::string>().empty()) {
      error = "its manifest.json names no bundle";
      return nullptr;
    }
    bundle->name_ = data.at("name").get<std::string>();
    bundle->hash_ = HashOf(data);
    bundle->dependencies_ = StringList(data, "dependencies");
    bundle->scenes_ = StringList(data, "scenes");
    uint64_t total = 0;
    for (const std::string& assetName : StringList(data, "assets")) {
      if (assetName == kManifestEntry) continue;
      // Each read is limited to the smaller of the entry cap and what is left of the bundle's
      // budget. With a budget of 100 and 70 already read, the next asset may take at most 30.
      auto bytes = archive.ReadEntry(assetName, std::min(kMaxEntryBytes, maxBundleBytes - total));
      if (!bytes) {
        error = "its asset '" + assetName + "' is missing";
        return nullptr;
      }
      total += bytes->size();
      bundle->assets_.push_back(
          std::make_shared<BundleAsset>(assetName, bundle->name_, std::string(bytes->begin(), bytes->end())));
    }
    if (data.contains("bundles")) {
      const auto& bundles = data.at("bundles");
      if (!bundles.is_object()) {
        error = "its \"bundles\" is not an object";
        return nullptr;
      }
      std::vector<AssetBundleManifest::Entry> entries;
      for (auto it = bundles.begin(); it != bundles.end(); ++it) {
        if (!it.value().is_object()) throw std::runtime_error("bundle '" + it.key() + "' is not an object");
        entries.push_back({it.key(), HashOf(it.value()), StringList(it.value(), "dependencies")});
      }
      bundle->manifest_.emplace(std::move(entries));
    }
    return bundle;
  } catch (const std::exception& e) {
    // Exceptions from the JSON helpers above end here too, and the half-built bundle is released
    // on the way.
    error = e.what();
    return nullptr;
  }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  EnsureResetHook();
  std::string error;
  std::shared_ptr<AssetBundle> bundle = Open(path, error);
  if (!bundle) {
    Debug::LogError("Unable to open asset bundle '" + path + "': " + error);
    return nullptr;
  }
  // The name compared comes from manifest.json, not from the path, so two different files can
  // clash. That is why the file is opened before this check.
  for (const auto& other : Loaded()) {
    if (other->name_ == bundle->name_) {
      Debug::LogError("The asset bundle '" + path + "' can't be loaded because another asset bundle named '" +
                      bundle->name_ + "' is already loaded.");
      return nullptr;
    }
  }
  bundle->loaded_ = true;
  Loaded().push_back(bundle);
  return bundle;
}

// The request comes back unfinished. It finishes even when loading fails, so callers must check
// assetBundle for null and not rely on completion alone.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  StartRoutine(FinishCreate(request, path, [](AssetBundleCreateRequest& r, std::shared_ptr<AssetBundle> bundle) {
    r.assetBundle = std::move(bundle);
    r.Finish();
  }));
  return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Works on a copy, because each Unload erases from the list that would otherwise be being
  // iterated.
  const auto loaded = Loaded();
  for (const auto& bundle : loaded) bundle->Unload(unloadAllObjects);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& asset : assets_) names.push_back(asset->name());
  return names;
}

// Ignores case and tries full names across all assets before any short name. "kits/home.json" is
// found by "home.json" or "home", but an asset whose full name is "home" wins even if listed
// later. Between equal short names the first listed wins.
std::shared_ptr<BundleAsset> AssetBundle::Find(const std::string& assetName) const {
  const std::string wanted = Lower(assetName);
  for (const auto& asset : assets_) {
    if (Lower(asset->name()) == wanted) return asset;
  }
  for (const auto& asset : assets_) {
    if (Lower(FileName(asset->name())) == wanted || Lower(Stem(asset->name())) == wanted) return asset;
  }
  return nullptr;
}

bool AssetBundle::Contains(const std::string& assetName) const { return loaded_ && Find(assetName) != nullptr; }

std::shared_ptr<BundleAsset> AssetBundle::LoadAsset(const std::string& assetName) const {
  if (!loaded_) {
    Debug::LogError("Asset bundle '" + name_ + "' is unloaded; cannot load '" + assetName + "'");
    return nullptr;
  }
  return Find(assetName);
}

// An unloaded bundle gives an empty list without the error that LoadAsset logs.
std::vector<std::shared_ptr<BundleAsset>> AssetBundle::LoadAllAssets() const {
  if (!loaded_) return {};
  return assets_;
}

// Assets are in memory once the bundle is open, so these complete at once.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) const {
  auto request = std::make_shared<AssetBundleRequest>();
  request->asset = LoadAsset(assetName);
  // If the asset isn't found, the request still finishes, with a null asset and an empty list.
  if (request->asset) request->allAssets = {request->asset};
  request->Finish();
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() const {
  auto request = std::make_shared<AssetBundleRequest>();
  request->allAssets = LoadAllAssets();
  if (!request->allAssets.empty()) request->asset = request->allAssets.front();
  request->Finish();
  return request;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // Only the first call has an effect, so its argument settles what happens to the assets.
  if (!loaded_) return;
  loaded_ = false;
  auto& loaded = Loaded();
  loaded.erase(std::remove(loaded.begin(), loaded.end(), shared_from_this()), loaded.end());
  if (unloadAllLoadedObjects) {
    for (const auto& asset : assets_) {
      // Callers may still hold these assets. The flag makes AsTemplate return null for them, so
      // the emptied bytes aren't reported as a bad template.
      asset->unloaded_ = true;
      asset->bytes_.clear();
    }
  }
}

}  // namespace engine
