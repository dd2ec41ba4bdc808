#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "downloads/RYAssetBundles/BundleDataHolder.h"
#include "downloads/RYAssetBundles/BundlePriority.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"

namespace Quillon::RYAssetBundles::Internal {

// Who wants one bundle where: on disk or not, in RAM by default, by which requestors, by which
// dependants, with which inherited priority. Change times are engine game time; -1 means none.
class PackageUsage {
 public:
  enum class CacheCriteria : int32_t { Keep = 0, Add = 1, Remove = 2 };

  explicit PackageUsage(AssetBundleStatePtr state);
  PackageUsage(AssetBundleStatePtr state, bool shouldDownload, bool shouldBeInRamByDefault);

  bool ShouldBeDownloaded() const;
  bool ShouldBeDeleted() const;
  bool ShouldBeInRam() const;

  const AssetBundleStatePtr& GetAssetBundleState() const { return myPackageAssetBundleState_; }
  CacheCriteria GetCacheCriteria() const { return cacheCriteria_; }
  bool GetShouldBeInRamByDefault() const { return shouldBeInRamByDefault_; }
  const std::optional<BundlePriority>& GetPriorityModifier() const { return priorityModifier_; }
  bool GetReDownloadRequired() const { return reDownloadRequired_; }
  float GetFirstRequestorChangeTime() const { return firstRequestorChangeTime_; }

  int32_t GetNumberOfRequestors() const { return static_cast<int32_t>(useRequests_.size()); }
  bool HasRequestor(const IBundleRequestor* requestor) const;
  const std::vector<IBundleRequestor*>& GetRequestors() const { return useRequests_; }

  int32_t GetNumberOfDependantBundles() const { return GetNumberOfRamDependentBundles(); }
  int32_t GetNumberOfRamDependentBundles() const { return static_cast<int32_t>(ramDependentBundles_.size()); }
  bool HasRamDependentBundle(const AssetBundleStatePtr& dependent) const;
  std::vector<AssetBundleStatePtr>& GetDependentBundles() { return ramDependentBundles_; }
  int32_t GetNumberOfCacheDependentBundles() const { return static_cast<int32_t>(cacheDependentBundles_.size()); }
  bool HasCacheDependentBundle(const AssetBundleStatePtr& dependent) const;
  std::vector<AssetBundleStatePtr>& GetCacheDependentBundles() { return cacheDependentBundles_; }

  bool GetCacheChangeWasRequestedFirst(const PackageUsage& other) const;
  bool GetRequestorChangeHappenedFirst(const PackageUsage& other) const;

  void ReSetup(bool shouldDownload, bool shouldBeInRamByDefault);
  bool SetShouldBeDownloaded(bool value);
  bool SetShouldBeDeleted(bool value);
  void SetShouldBeInRamByDefault(bool value);
  bool AddRequestor(IBundleRequestor* requestor);
  void RemoveRequestor(IBundleRequestor* requestor);
  void ClearRequestors();
  bool AddRamDependentBundle(const AssetBundleStatePtr& dependent);
  bool RemoveRamDependentBundle(const AssetBundleStatePtr& dependent);
  bool AddCacheDependentBundle(const AssetBundleStatePtr& dependent);
  bool RemoveCacheDependentBundle(const AssetBundleStatePtr& dependent);
  void AddPriorityModifier(const BundlePriority& modifier);
  void RemovePriorityModifier() { priorityModifier_.reset(); }
  void RegisterReDownload() { reDownloadRequired_ = true; }
  void UnregisterReDownload() { reDownloadRequired_ = false; }
  void NotifyCacheOperationStarted() { firstCacheChangeRequestTime_ = -1.0f; }
  void NotifyRamOperationStarted() { firstRequestorChangeTime_ = -1.0f; }

 private:
  bool SetCacheCriteria(CacheCriteria wish, bool value);
  void StampCacheChange();
  void StampRequestorChange();
  bool IsInCache() const;
  bool IsNotPresent() const;

  AssetBundleStatePtr myPackageAssetBundleState_;
  CacheCriteria cacheCriteria_ = CacheCriteria::Keep;
  float firstCacheChangeRequestTime_ = -1.0f;
  bool shouldBeInRamByDefault_ = false;
  bool shouldBeInRamByDefaultOverridden_ = false;
  std::vector<IBundleRequestor*> useRequests_;
  float firstRequestorChangeTime_ = -1.0f;
  std::vector<AssetBundleStatePtr> ramDependentBundles_;
  std::vector<AssetBundleStatePtr> cacheDependentBundles_;
  std::optional<BundlePriority> priorityModifier_;
  bool reDownloadRequired_ = false;
};

}  // namespace Quillon::RYAssetBundles::Internal
