/*
 * Stores bundle states and the dependency edges between them. Bundles must be added first, since
 * an edge is accepted only when both names are known. The list, the name map and the edges share
 * the same state objects, one for each name, so comparing pointers is enough to find duplicates.
 * Queries give null or nullopt, not an empty list, for a bundle without dependencies.
 */
#include "downloads/RYAssetBundles/BundleDataHolder.h"

#include <algorithm>

namespace Quillon::RYAssetBundles::Internal {

bool BundleDataHolder::AddBundle(const AssetBundleStatePtr& bundleState) {
  // The null test comes first because the name is read next. For a repeated name the first state
  // stays.
  if (!bundleState || allAssetBundleStatesByName_.count(bundleState->bundleName) > 0) return false;
  allAssetBundleStates_.push_back(bundleState);
  allAssetBundleStatesByName_[bundleState->bundleName] = bundleState;
  return true;
}

bool BundleDataHolder::AddDependency(const std::string& bundleName, const std::string& dependencyName) {
  if (!BundleExists(bundleName) || !BundleExists(dependencyName)) return false;
  // operator[] creates the list, so it runs only after both names are checked; a refused call
  // leaves no empty list behind.
  auto& list = allDependenciesByName_[bundleName];
  const AssetBundleStatePtr dependency = GetBundle(dependencyName);
  if (std::find(list.begin(), list.end(), dependency) != list.end()) return false;
  list.push_back(dependency);
  return true;
}

int32_t BundleDataHolder::AddDependencies(const std::string& bundleName, const std::vector<std::string>& dependencyNames) {
  if (!BundleExists(bundleName)) return -1;
  int32_t count = 0;
  for (const std::string& name : dependencyNames) {
    const AssetBundleStatePtr dependency = GetBundle(name);
    if (!dependency) continue;
    // Fetched inside the loop so that a list appears only once a known name turns up.
    auto& list = allDependenciesByName_[bundleName];
    if (std::find(list.begin(), list.end(), dependency) == list.end()) list.push_back(dependency);
    // Repeats count although they are stored once: {"B", "B", "C", "unknown"} gives 3 and stores
    // two entries.
    ++count;
  }
  return count;
}

bool BundleDataHolder::BundleExists(const std::string& bundleName) const {
  return !bundleName.empty() && allAssetBundleStatesByName_.count(bundleName) > 0;
}

AssetBundleStatePtr BundleDataHolder::GetBundle(int32_t index) const {
  if (index < 0 || index >= GetBundlesCount()) return nullptr;
  return allAssetBundleStates_[static_cast<size_t>(index)];
}

AssetBundleStatePtr BundleDataHolder::GetBundle(const std::string& bundleName) const {
  if (bundleName.empty()) return nullptr;
  auto it = allAssetBundleStatesByName_.find(bundleName);
  return it == allAssetBundleStatesByName_.end() ? nullptr : it->second;
}

// The pointer leads into the map, so the caller sees dependencies added later and must not keep it
// beyond the holder's life.
const std::vector<AssetBundleStatePtr>* BundleDataHolder::GetDirectDependencies(const std::string& bundleName) const {
  if (!BundleExists(bundleName)) return nullptr;
  auto it = allDependenciesByName_.find(bundleName);
  return it == allDependenciesByName_.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::string>> BundleDataHolder::GetDirectDependenciesString(const std::string& bundleName) const {
  const auto* direct = GetDirectDependencies(bundleName);
  if (direct == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& state : *direct) names.push_back(state->bundleName);
  return names;
}

// Appends each dependency before going into its own, which is what stops the recursion on a cycle.
// With A needing B and C, and B needing D, the result is B, D, C. The starting bundle is not put
// in beforehand, so A and B needing each other gives B, A for A.
void BundleDataHolder::Collect(const std::string& bundleName, std::vector<AssetBundleStatePtr>& result) const {
  auto it = allDependenciesByName_.find(bundleName);
  if (it == allDependenciesByName_.end()) return;
  for (const auto& dependency : it->second) {
    if (std::find(result.begin(), result.end(), dependency) != result.end()) continue;
    result.push_back(dependency);
    Collect(dependency->bundleName, result);
  }
}

std::optional<std::vector<AssetBundleStatePtr>> BundleDataHolder::GetAllDependencies(const std::string& bundleName) const {
  if (GetDirectDependencies(bundleName) == nullptr) return std::nullopt;
  std::vector<AssetBundleStatePtr> result;
  Collect(bundleName, result);
  return result;
}

std::optional<std::vector<std::string>> BundleDataHolder::GetAllDependenciesString(const std::string& bundleName) const {
  const auto all = GetAllDependencies(bundleName);
  if (!all) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& state : *all) names.push_back(state->bundleName);
  return names;
}

}  // namespace Quillon::RYAssetBundles::Internal
