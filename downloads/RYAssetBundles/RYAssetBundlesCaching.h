#pragma once
// The disk cache of every category, below "<persistent data>/AssetBundles/<category>/". A cached
// bundle is its file, and beside it a two-line ".cache" file: the bundle's 128-bit hash and its
// last use (seconds since 1970, UTC), no newline after the last line. A ".manifest" file beside a
// bundle is a download that ended before its cache file was written; a ".manifest_tmp" one, a
// download that did not end. The table of cached bundles is shared by all categories and kept in
// the order bundles were met; least recently used bundles are evicted first when a download
// needs space, never one downloaded in this run nor a persistent one.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/CacheData.h"
#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/FileData.h"
#include "downloads/RYAssetBundles/PackageEnums.h"

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesCaching {
 public:
  static constexpr const char* CACHE_FILE_EXTENSION = ".cache";
  static constexpr const char* MANIFEST_FILE_EXTENSION = ".manifest";
  static constexpr const char* TEMPORARY_MANIFEST_FILE_EXTENSION = ".manifest_tmp";
  // Free space kept beyond what a download needs when evicting.
  static constexpr int64_t kEvictionMarginKiloBytes = 1000;

  // ---- paths ----
  static std::string GetRootFolderPath();
  static std::string GetBundleFolderPath(const std::string& category);
  static std::string GetBundlePath(const std::string& category, const std::string& bundleName,
                                   std::initializer_list<const char*> suffixes = {});
  // The bundle path of a cache-file path (every ".cache" removed); none for an empty path.
  static std::optional<std::string> GetBundlePath(const std::string& cachePath);
  static std::string GetCacheFilePath(const std::string& category, const std::string& bundleName);
  static std::string GetManifestFilePath(const std::string& category, const std::string& bundleName);
  static std::optional<std::string> GetManifestFilePath(const std::string& bundlePath);
  static bool BundleExists(const std::string& category, const std::string& bundleName);
  static bool CacheFileExists(const std::string& category, const std::string& bundleName);
  static bool ManifestFileExists(const std::string& category, const std::string& bundleName);
  static bool InternalAssetExists(const std::string& path, bool includeFolders);

  // ---- records ----
  // Prepares a category's folder at the start of its manifest set-up: finishes downloads that
  // stopped before their cache file, reads every cache file, drops left-over temporary
  // manifests. A cache file that is not valid costs its bundle (its files are deleted, it counts
  // as not cached); false only when the folder itself cannot be made or listed.
  static bool Initialize(CategoryDefinitionData& categoryData);
  static bool GenerateCacheFileFromManifest(const std::string& category, const std::string& bundleName);
  static bool LoadLocalHashFromCacheFile(const std::string& category, const std::string& bundleName,
                                         std::string& localHash);
  // From the table only; reads no file.
  static bool LocalHashIsInRam(const std::string& category, const std::string& bundleName, std::string& hashcode);
  static void StoreCacheData(const std::string& path, const CacheData& data);
  // The last use becomes now, in the table; files follow at focus loss and at quit.
  static void UpdateUnixTimeStamp(const std::string& category, const std::string& bundleName);
  static uint64_t GetCurrentUnixTimestamp();
  static bool CacheFileIsValid(const std::string& cachePath, std::optional<CacheData>& content);
  static std::optional<std::vector<std::string>> GetCacheFileContent(const std::string& cachePath);
  static bool WriteCacheFile(const std::string& cachePath, const std::vector<std::string>& lines);
  // Writes the last-use times that changed since the files were written.
  static void OnLostFocus();
  static std::optional<CacheData> GetCacheData(const std::string& cachePath);
  // Cache-file paths of the table, in its order.
  static std::vector<std::string> GetCachedPaths();

  // ---- deleting ----
  static void Clear(const std::string& category, const std::string& bundleName, const std::function<void()>& onSuccess,
                    const std::function<void()>& onFailure);
  static bool DeleteAssetBundle(const std::string& cacheFilePath);
  // False, deleting nothing, once the cache has been used in this run.
  static bool ClearCache();
  static bool DeleteRecursively(const std::string& folder);

  // ---- disk space ----
  static uint64_t GetAvailableBytes();
  static bool HaveEnoughFreeDiskSpace(int64_t neededBytes, int64_t thresholdKiloBytes);
  static bool CleanUpEnoughDiskSpace(int64_t bundleBytes, int64_t manifestBytes);

  // ---- persistent bundles (never evicted) ----
  static void UpdatePersistentBundles(std::vector<FileData> bundles);
  static void AddPersistentBundle(const FileData& fileData);
  static void RemovePersistentBundle(const FileData& fileData);

 private:
  static bool InternalGenerateCacheFileFromManifest(const std::string& manifestPath, const std::string& cachePath,
                                                    bool storeData, bool isJustDownloaded);
  static bool InternalClearOldestBundle(std::vector<std::pair<std::string, CacheData>>& entries);
};

}  // namespace Quillon::RYAssetBundles::Internal
