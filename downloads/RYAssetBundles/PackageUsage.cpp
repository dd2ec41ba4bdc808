#include "downloads/RYAssetBundles/PackageUsage.h"

#include <algorithm>

#include "engine/Time.h"

namespace Quillon::RYAssetBundles::Internal {

namespace {
template <class T>
bool RemoveLast(std::vector<T>& list, const T& item) {
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it == list.rend()) return false;
  list.erase(std::next(it).base());
  return true;
}
}  // namespace

PackageUsage::PackageUsage(AssetBundleStatePtr state) : myPackageAssetBundleState_(std::move(state)) {}

PackageUsage::PackageUsage(AssetBundleStatePtr state, bool shouldDownload, bool shouldBeInRamByDefault)
    : myPackageAssetBundleState_(std::move(state)),
      cacheCriteria_(shouldDownload ? CacheCriteria::Add : CacheCriteria::Keep),
      shouldBeInRamByDefault_(shouldBeInRamByDefault) {}

bool PackageUsage::IsInCache() const {
  return myPackageAssetBundleState_ && myPackageAssetBundleState_->storingState == StoringState::InCache;
}

bool PackageUsage::IsNotPresent() const {
  return myPackageAssetBundleState_ && myPackageAssetBundleState_->storingState == StoringState::NotPresent;
}

bool PackageUsage::ShouldBeDownloaded() const {
  if (reDownloadRequired_ && IsNotPresent()) return true;
  if (cacheCriteria_ == CacheCriteria::Add) return true;
  return !cacheDependentBundles_.empty() && IsNotPresent();
}

bool PackageUsage::ShouldBeDeleted() const {
  if (reDownloadRequired_ && IsInCache()) return true;
  return cacheCriteria_ == CacheCriteria::Remove && (cacheDependentBundles_.empty() || !IsInCache());
}

bool PackageUsage::ShouldBeInRam() const {
  return shouldBeInRamByDefault_ || !useRequests_.empty() || !ramDependentBundles_.empty();
}

bool PackageUsage::HasRequestor(const IBundleRequestor* requestor) const {
  return std::find(useRequests_.begin(), useRequests_.end(), requestor) != useRequests_.end();
}

bool PackageUsage::HasRamDependentBundle(const AssetBundleStatePtr& dependent) const {
  return std::find(ramDependentBundles_.begin(), ramDependentBundles_.end(), dependent) != ramDependentBundles_.end();
}

bool PackageUsage::HasCacheDependentBundle(const AssetBundleStatePtr& dependent) const {
  return std::find(cacheDependentBundles_.begin(), cacheDependentBundles_.end(), dependent) !=
         cacheDependentBundles_.end();
}

bool PackageUsage::GetCacheChangeWasRequestedFirst(const PackageUsage& other) const {
  return firstCacheChangeRequestTime_ > 0.0f && other.firstCacheChangeRequestTime_ > 0.0f &&
         firstCacheChangeRequestTime_ < other.firstCacheChangeRequestTime_;
}

bool PackageUsage::GetRequestorChangeHappenedFirst(const PackageUsage& other) const {
  return firstRequestorChangeTime_ > 0.0f && other.firstRequestorChangeTime_ > 0.0f &&
         firstRequestorChangeTime_ < other.firstRequestorChangeTime_;
}

void PackageUsage::StampCacheChange() {
  if (firstCacheChangeRequestTime_ <= 0.0f) firstCacheChangeRequestTime_ = engine::Time::time();
}

void PackageUsage::StampRequestorChange() {
  if (firstRequestorChangeTime_ <= 0.0f) firstRequestorChangeTime_ = engine::Time::time();
}

void PackageUsage::ReSetup(bool shouldDownload, bool shouldBeInRamByDefault) {
  if (shouldDownload && cacheCriteria_ == CacheCriteria::Keep) cacheCriteria_ = CacheCriteria::Add;
  if (!shouldBeInRamByDefaultOverridden_) shouldBeInRamByDefault_ = shouldBeInRamByDefault;
}

bool PackageUsage::SetShouldBeDownloaded(bool value) { return SetCacheCriteria(CacheCriteria::Add, value); }

bool PackageUsage::SetShouldBeDeleted(bool value) { return SetCacheCriteria(CacheCriteria::Remove, value); }

// Withdrawing a wish only undoes that wish, never the other one.
bool PackageUsage::SetCacheCriteria(CacheCriteria wish, bool value) {
  const CacheCriteria before = cacheCriteria_;
  if (value) {
    cacheCriteria_ = wish;
  } else if (cacheCriteria_ == wish) {
    cacheCriteria_ = CacheCriteria::Keep;
  }
  const bool changed = before != cacheCriteria_;
  if (changed) StampCacheChange();
  return changed;
}

void PackageUsage::SetShouldBeInRamByDefault(bool value) {
  shouldBeInRamByDefault_ = value;
  shouldBeInRamByDefaultOverridden_ = true;
}

bool PackageUsage::AddRequestor(IBundleRequestor* requestor) {
  if (HasRequestor(requestor)) return false;
  useRequests_.push_back(requestor);
  StampRequestorChange();
  return true;
}

void PackageUsage::RemoveRequestor(IBundleRequestor* requestor) {
  if (RemoveLast(useRequests_, requestor) && useRequests_.empty()) StampRequestorChange();
}

void PackageUsage::ClearRequestors() {
  if (useRequests_.empty()) return;
  useRequests_.clear();
  StampRequestorChange();
}

bool PackageUsage::AddRamDependentBundle(const AssetBundleStatePtr& dependent) {
  if (HasRamDependentBundle(dependent)) return false;
  ramDependentBundles_.push_back(dependent);
  return true;
}

bool PackageUsage::RemoveRamDependentBundle(const AssetBundleStatePtr& dependent) {
  return dependent && RemoveLast(ramDependentBundles_, dependent);
}

bool PackageUsage::AddCacheDependentBundle(const AssetBundleStatePtr& dependent) {
  if (HasCacheDependentBundle(dependent)) return false;
  cacheDependentBundles_.push_back(dependent);
  return true;
}

bool PackageUsage::RemoveCacheDependentBundle(const AssetBundleStatePtr& dependent) {
  return dependent && RemoveLast(cacheDependentBundles_, dependent);
}

void PackageUsage::AddPriorityModifier(const BundlePriority& modifier) {
  if (!myPackageAssetBundleState_ || !(myPackageAssetBundleState_->priority < modifier)) return;
  if (priorityModifier_) {
    priorityModifier_->Set(modifier, true);
  } else {
    priorityModifier_ = modifier;
  }
}

}  // namespace Quillon::RYAssetBundles::Internal
