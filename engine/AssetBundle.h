#pragma once
// Asset bundles: zip files with a "manifest.json" naming the bundle, its 128-bit hash, its
// dependencies, its assets (files in the archive) and its scenes. The bundle that carries a
// category's manifest lists every bundle of the category under "bundles":
//   {"name": "balls", "hash": "0f1e...", "dependencies": ["shared"],
//    "assets": ["ball.png", "ball.json"], "scenes": [],
//    "bundles": {"balls": {"hash": "0f1e...", "dependencies": ["shared"]}}}
// A bundle stays loaded until Unload; loading a bundle of the same name again fails, as engines
// do. Engine teardown unloads everything.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class Template;

struct Hash128 {
  uint64_t high = 0;
  uint64_t low = 0;

  bool isValid() const { return high != 0 || low != 0; }
  // 32 lower-case hex digits.
  std::string ToString() const;
  // An invalid hash for anything but 32 hex digits.
  static Hash128 Parse(std::string_view text);
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

// One asset of a bundle: its path in the bundle and its bytes.
class BundleAsset {
 public:
  BundleAsset(std::string name, std::string bundleName, std::string bytes)
      : name_(std::move(name)), bundleName_(std::move(bundleName)), bytes_(std::move(bytes)) {}

  const std::string& name() const { return name_; }
  const std::string& bundleName() const { return bundleName_; }
  const std::string& bytes() const { return bytes_; }
  const std::string& text() const { return bytes_; }
  // Unload(true) of its bundle empties it.
  bool isUnloaded() const { return unloaded_; }
  // A JSON object tree, ready for Instantiate; null (logged) when the asset is not one.
  std::shared_ptr<Template> AsTemplate() const;

 private:
  friend class AssetBundle;
  std::string name_;
  std::string bundleName_;
  std::string bytes_;
  bool unloaded_ = false;
};

// The bundles of a category with their hashes and direct dependencies, in listed order.
class AssetBundleManifest {
 public:
  struct Entry {
    std::string name;
    Hash128 hash;
    std::vector<std::string> dependencies;
  };

  explicit AssetBundleManifest(std::vector<Entry> entries);

  std::vector<std::string> GetAllAssetBundles() const;
  // Invalid for a bundle the manifest does not list.
  Hash128 GetAssetBundleHash(const std::string& bundleName) const;
  std::vector<std::string> GetDirectDependencies(const std::string& bundleName) const;
  // Every depth, depth first, each once.
  std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;

 private:
  const Entry* Find(const std::string& bundleName) const;
  std::vector<Entry> entries_;
  // Name to the first entry of that name: a category lists thousands of bundles.
  std::unordered_map<std::string, size_t> index_;
};

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  // Null when the load failed.
  std::shared_ptr<AssetBundle> assetBundle;

 private:
  friend class AssetBundle;
  void Finish() { Complete(); }
};

class AssetBundleRequest : public AsyncOperation {
 public:
  std::shared_ptr<BundleAsset> asset;
  std::vector<std::shared_ptr<BundleAsset>> allAssets;

 private:
  friend class AssetBundle;
  void Finish() { Complete(); }
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr const char* kManifestEntry = "manifest.json";
  static constexpr uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;
  // Setting: all assets of one bundle together. A manifest may list one entry
  // many times, and zip entries may share their compressed bytes, so the
  // entry bound alone does not bound a bundle.
  static inline uint64_t maxBundleBytes = 512ull * 1024 * 1024;

  // Null, with a logged error, when the file is missing, not a bundle, or a bundle of that name
  // is loaded already.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  // Completes on the next frame.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  const std::string& name() const { return name_; }
  const Hash128& hash() const { return hash_; }
  const std::vector<std::string>& dependencies() const { return dependencies_; }
  bool isStreamedSceneAssetBundle() const { return !scenes_.empty(); }
  bool isLoaded() const { return loaded_; }

  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const { return scenes_; }
  // By path in the bundle, or by file name with or without extension; case-insensitive.
  bool Contains(const std::string& assetName) const;
  // Null when absent or the bundle is unloaded.
  std::shared_ptr<BundleAsset> LoadAsset(const std::string& assetName) const;
  std::vector<std::shared_ptr<BundleAsset>> LoadAllAssets() const;
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName) const;
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync() const;
  // The category manifest this bundle carries, or null.
  const AssetBundleManifest* manifest() const { return manifest_ ? &*manifest_ : nullptr; }

  // Drops the bundle from the loaded list; with true, the assets taken from it are emptied too.
  void Unload(bool unloadAllLoadedObjects);

 private:
  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> Open(const std::string& path, std::string& error);
  std::shared_ptr<BundleAsset> Find(const std::string& assetName) const;

  std::string name_;
  std::string path_;
  Hash128 hash_;
  std::vector<std::string> dependencies_;
  std::vector<std::shared_ptr<BundleAsset>> assets_;
  std::vector<std::string> scenes_;
  std::optional<AssetBundleManifest> manifest_;
  bool loaded_ = false;
};

}  // namespace engine
