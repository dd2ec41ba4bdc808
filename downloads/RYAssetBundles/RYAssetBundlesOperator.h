#pragma once
// The one component that carries out the low-level operations of every category: it fetches
// and loads each category's manifest, downloads bundles into the disk cache (from the server or
// the packaged copy), loads them into RAM in one of three forms and unloads them, and reports
// each outcome to every worker of the category. Operations are routines on this component that
// advance once per frame; the registry of running operations, the download queue and the list
// of bundles in RAM are shared by all categories.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/BundleData.h"
#include "downloads/RYAssetBundles/CategoryDataHolder.h"
#include "downloads/RYAssetBundles/CategoryDefinitionData.h"
#include "downloads/RYAssetBundles/FileData.h"
#include "downloads/RYAssetBundles/HttpWebResponseExtended.h"
#include "downloads/RYAssetBundles/LowLevelBundleOperation.h"
#include "downloads/RYAssetBundles/PackageEnums.h"
#include "downloads/RYAssetBundles/PendingOperation.h"
#include "downloads/RYDownloader/ErrorReason.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class AssetBundle;
class AssetBundleManifest;
}  // namespace engine

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesWorker;

class RYAssetBundlesOperator : public engine::MonoBehaviour {
 public:
  enum class DownloadOperation : int32_t { None = 0, FromStreamingAssets = 1, FromRemote = 2 };

  // Longest a load waits for its category's manifest.
  static constexpr float ManifestInitCheckMaxSeconds = 10.0f;
  // Longest a download waits for its category's manifest set-up, and in the download queue.
  static constexpr float kManifestSetupWaitSeconds = 20.0f;
  static constexpr float kDownloadQueueSeconds = 25.0f;
  // A category's manifest is fetched to its stored name followed by this, and replaces the
  // stored copy only once it opens as a manifest.
  static constexpr const char* kFetchedManifestSuffix = ".fetched";
  // Least real time between a failed manifest set-up of a category and its next fetch.
  static constexpr float kManifestRetrySpacingSeconds = 1.0f;

  // The component in use: the recorded one, else one of the loaded scenes; with none, one is
  // made on an object of its own that outlives scene loads. Null without a running engine.
  static RYAssetBundlesOperator* Instance();
  // A component is recorded and alive (nothing is made).
  static bool Exists();

  void Awake() override;
  void OnDestroy() override;
  // Last-use times of the cache reach the disk when the application loses focus or quits.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // ---- categories ----
  void Subscribe(RYAssetBundlesWorker* worker, const std::shared_ptr<CategoryDefinitionData>& categoryData);
  void Unsubscribe(RYAssetBundlesWorker* worker, const std::string& category);
  bool AreCategoriesReady(const std::vector<std::string>& categories) const;
  void SetupManifest(const std::shared_ptr<CategoryDefinitionData>& categoryData, bool cleanInUseBundles);
  void RefreshAllManifests(bool cleanInUseBundles, bool onlyIfLocalBundlesAreLoadedForOfflineMode);
  void RefreshManifestForCategory(const std::string& category, bool cleanInUseBundles);
  bool LocalBundlesHaveBeenLoadedForOfflineMode() const { return localBundlesHaveBeenLoadedForOfflineMode_; }

  // ---- operation registry and pause ----
  void AddLowLevelOperation(LowLevelOperationType type, const LowLevelBundleOperationPtr& operation);
  void RemoveLowLevelOperation(LowLevelOperationType type, const LowLevelBundleOperationPtr& operation);
  const std::vector<LowLevelBundleOperationPtr>* GetOperations(LowLevelOperationType type) const;
  std::vector<LowLevelBundleOperationPtr> GetAllOperations() const;
  // None (not an empty list) when no primary operation is registered at all.
  std::optional<std::vector<LowLevelBundleOperationPtr>> GetCategoryOperations(const std::string& category) const;
  LowLevelBundleOperationPtr GetOperation(LowLevelOperationType type, const std::string& category,
                                          const std::string& bundleName) const;
  bool IsOperationInProgress(const std::string& category, const std::string& bundleName, LowLevelOperationType type) const;
  bool IsDownloadingBundle(const std::string& category, const std::string& bundleName) const;
  bool IsLoadingBundle(const std::string& category, const std::string& bundleName) const;
  bool IsUnloadingBundle(const std::string& category, const std::string& bundleName) const;
  // `types` null: the primary types (loads, downloads, unloads).
  bool AreCategoryOperationsInProgress(const std::string& category,
                                       const std::vector<LowLevelOperationType>* types = nullptr) const;
  float GetOperationProgress(LowLevelOperationType type, const std::string& category, const std::string& bundleName) const;
  void AbortOnGoingDownload(const std::string& category, const std::string& bundleName);
  void AbortOnGoingLoad(const std::string& category, const std::string& bundleName);
  void AbortOnGoingUnload(const std::string& category, const std::string& bundleName);
  static bool OperationIsPaused(const LowLevelBundleOperation* operation);
  void Pause();
  void Unpause();
  void PauseOperation(const std::string& category, const std::string& bundleName, LowLevelOperationType type);
  void UnpauseOperation(const std::string& category, const std::string& bundleName, LowLevelOperationType type);
  void PauseCategoryOperations(const std::string& category);
  void UnpauseCategoryOperations(const std::string& category);
  void InternalSetPause(bool value, const std::optional<std::vector<LowLevelBundleOperationPtr>>& operations);
  bool IsInPause() const { return isInPause_; }

  // ---- download queue and RAM list ----
  void AddPendingDownload(const FileData& data, RYAssetBundlesWorker* worker, LowLevelOperationType type);
  const PendingOperation* GetPendingOperation(const FileData& data) const;
  void RemovePendingDownload(const FileData& data, LowLevelOperationType type);
  // The entry of the highest importance is next; of equal ones, the last queued.
  bool PendingOperationIsTheNextOne(const FileData& data, LowLevelOperationType type,
                                    const PendingOperation** next = nullptr) const;
  const std::vector<PendingOperation>& PendingDownloads() const;
  // Manifest refreshes asked for while one runs, one per category.
  static std::vector<PendingCategoryUpdateData>& PendingReinitializeCategories();
  int32_t GetCurrentDownloads() const;
  bool SimultaneousDownloadLimitHasBeenReached() const;
  void AddLoadedBundle(const std::shared_ptr<BundleData>& record);
  void RemoveLoadedBundle(const std::shared_ptr<BundleData>& record, bool isManaged);
  bool IsInRam(const std::string& category, const std::string& bundleName) const;
  std::shared_ptr<BundleData> GetLoadedBundle(const std::string& category, const std::string& bundleName) const;
  std::vector<std::shared_ptr<BundleData>> GetLoadedBundlesForCategory(const std::string& category) const;

  // ---- queries and paths ----
  std::vector<RYAssetBundlesWorker*> GetWorkers(const std::string& category) const;
  std::shared_ptr<CategoryDefinitionData> GetCategoryData(const std::string& category) const;
  const engine::AssetBundleManifest* GetManifest(const std::string& category) const;
  std::optional<std::vector<std::string>> GetDirectDependencies(const std::string& category,
                                                                const std::string& bundleName) const;
  std::optional<std::string> GetRemoteBundleHash(const std::string& category, const std::string& bundleName) const;
  void StoreCategoryManifest(std::shared_ptr<engine::AssetBundle> container, const engine::AssetBundleManifest* manifest,
                             const std::string& category);
  void UnloadCategoryManifest(const std::string& category);
  // With the up-to-date check: on disk, and its recorded hash is the manifest's.
  bool IsInCache(const std::string& category, const std::string& bundleName, bool checkIfIsUpToDate) const;
  static FileData GetFileData(const std::string& category, const std::string& bundleName) { return {category, bundleName}; }
  static std::string GetRemoteBundlePath(const CategoryDefinitionData& categoryData, const std::string& bundleName);
  static std::string GetLocalBundlePath(const std::string& category, const std::string& bundleName);
  // A "file://" address: the download library copies packaged bundles like any download.
  static std::string GetStreamingAssetsBundlePath(const std::string& category, const std::string& bundleName);
  static std::string InternalBundlePath(const std::string& category, const std::string& bundleName,
                                        const std::string& prefix);
  static std::string GetValidSystemPath(const std::string& path);
  static PathType GetPathType(const std::string& path);
  static void DeleteFileSafely(const std::string& localPath, const std::function<void()>& onFailure);

  // ---- downloads and removal ----
  void DownloadBundle(const std::shared_ptr<CategoryDefinitionData>& categoryData, const std::string& bundleName,
                      RYAssetBundlesWorker* worker, float emulatedNetworkDelay);
  void RemoveBundle(const std::string& category, const std::string& bundleName, bool invokeCallbacks);
  static DownloadOperation CompareHashes(const std::optional<std::string>& local, const std::optional<std::string>& server,
                                         const std::optional<std::string>& packaged);
  // The packaged copy's hash, from its text manifest; none without one. Answered at once: the
  // package is a folder on this device.
  static std::optional<std::string> GetStreamingAssetHashAsync(const std::string& category, const std::string& bundleName);
  static bool TryToLoadLocalHashFromCache(const std::string& bundleName, const std::string& category,
                                          std::string& localHash);

  // ---- loads and unloads ----
  void LoadBundle(const std::string& category, const std::string& bundleName, bool isManagedBundle,
                  float emulatedDiskDelay);
  std::optional<engine::RoutineHandle> UnloadBundle(const std::string& category, const std::string& bundleName,
                                                    bool isManagedBundle);
  std::optional<engine::RoutineHandle> UnloadBundles(const std::string& category,
                                                     const std::vector<std::shared_ptr<BundleData>>& records);
  // At once, without the spacing and without telling the workers; false while a load or unload
  // of the bundle runs or when it is not in RAM.
  bool ForceSafeUnloadBundle(const std::string& category, const std::string& bundleName, bool isManagedBundle);

 private:
  struct SizeReport {
    int64_t bundleBytes = -1;
    int64_t manifestBytes = -1;
    RYDownloader::DownloadResult error;
  };
  struct FileSize {
    int64_t length = -1;
    RYDownloader::DownloadResult error;
  };

  CategoryDataHolder* Holder(const std::string& category) const;
  // Calls `action` on each worker of the category still subscribed at that moment.
  void ForEachWorker(const std::string& category, const std::function<void(RYAssetBundlesWorker&)>& action) const;
  void OnManifestGivenResult(const std::shared_ptr<CategoryDefinitionData>& categoryData,
                             RYDownloader::DownloadResult error);

  // Routines (their steps in the .cpp files of the web operations and of loading).
  engine::Routine WaitForLoadedManifest(std::shared_ptr<CategoryDefinitionData> categoryData, bool cleanInUseBundles,
                                        bool report);
  engine::Routine InternalLoadManifest(std::shared_ptr<CategoryDefinitionData> categoryData,
                                       std::shared_ptr<RYDownloader::DownloadResult> result);
  engine::Routine WaitWhileUnloadingChangedInUseBundles(std::shared_ptr<CategoryDefinitionData> categoryData);
  engine::Routine WaitForDownloadedBundle(std::shared_ptr<CategoryDefinitionData> categoryData, RYAssetBundlesWorker* worker,
                                          std::string bundleName);
  // knownBytes: the bundle's size when it was asked first; else the bundles' bound holds.
  engine::Routine PerformDownload(std::shared_ptr<CategoryDefinitionData> categoryData, std::string bundleName,
                                  DownloadOperation source, LowLevelBundleOperationPtr operation,
                                  int64_t knownBytes = -1);
  engine::Routine OnAsyncDownloadGivenResult(FileData data, RYDownloader::DownloadResult error,
                                             LowLevelBundleOperationPtr operation);
  engine::Routine WaitForDownloadedFile(std::string localPath, std::string remotePath,
                                        std::shared_ptr<RYDownloader::DownloadResult> result,
                                        std::function<void()> onFail, LowLevelBundleOperationPtr operation,
                                        uint64_t maxBytes);
  engine::Routine WaitForBundleSize(std::string address, std::shared_ptr<SizeReport> report);
  engine::Routine WaitForFileSize(std::string path, std::shared_ptr<FileSize> size);
  engine::Routine WaitForWebResponse(platform::HttpRequest request, std::shared_ptr<HttpWebResponseExtended> slot,
                                     float maxSeconds);
  engine::Routine WaitWhilePaused(LowLevelBundleOperationPtr operation);
  engine::Routine WaitForLoadedBundle(std::string category, std::string bundleName, bool isManagedBundle,
                                      float emulatedDiskDelay);
  engine::Routine InternalLoadAllAssets(FileData data, std::shared_ptr<engine::AssetBundle> bundle,
                                        LowLevelBundleOperationPtr operation, bool isManagedBundle);
  engine::Routine InternalLoadAllAssetsFromManagedBundleAsync(FileData data, std::shared_ptr<engine::AssetBundle> bundle,
                                                              LowLevelBundleOperationPtr operation,
                                                              bool unmanagedBundleIsInRam,
                                                              std::shared_ptr<std::shared_ptr<BundleData>> record);
  engine::Routine OnAsyncLoadGivenResult(FileData data, std::shared_ptr<BundleData> record,
                                         LowLevelBundleOperationPtr operation,
                                         std::shared_ptr<engine::AssetBundle> bundleToUnload);
  engine::Routine WaitForUnloadedBundles(std::string category, std::vector<std::shared_ptr<BundleData>> records);
  engine::Routine WaitUntilCategoryOperationsAreCompleted(std::string category);

  std::optional<float> lastUnloadTime_;
  std::vector<LowLevelOperationType> primaryOperations_{LowLevelOperationType::BundleLoad,
                                                        LowLevelOperationType::BundleDownload,
                                                        LowLevelOperationType::BundleUnload};
  bool localBundlesHaveBeenLoadedForOfflineMode_ = false;
  bool isInPause_ = false;
};

}  // namespace Quillon::RYAssetBundles::Internal
