#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "downloads/RYAssetBundles/AssetBundleState.h"

namespace Quillon::RYAssetBundles::Internal {

using AssetBundleStatePtr = std::shared_ptr<AssetBundleState>;

// A worker's bundles in the order they were added, by name, and their dependency graph.
class BundleDataHolder {
 public:
  bool AddBundle(const AssetBundleStatePtr& bundleState);
  bool AddDependency(const std::string& bundleName, const std::string& dependencyName);
  // -1 when the bundle is unknown; else the number of known names given (repeats included).
  int32_t AddDependencies(const std::string& bundleName, const std::vector<std::string>& dependencyNames);
  int32_t GetBundlesCount() const { return static_cast<int32_t>(allAssetBundleStates_.size()); }
  bool BundleExists(const std::string& bundleName) const;
  const std::vector<AssetBundleStatePtr>& GetAllBundles() const { return allAssetBundleStates_; }
  AssetBundleStatePtr GetBundle(int32_t index) const;
  AssetBundleStatePtr GetBundle(const std::string& bundleName) const;
  // Null when the bundle is unknown or has no dependency list.
  const std::vector<AssetBundleStatePtr>* GetDirectDependencies(const std::string& bundleName) const;
  std::optional<std::vector<std::string>> GetDirectDependenciesString(const std::string& bundleName) const;
  // Every depth, depth first, each once; a cycle ends where a bundle is met again.
  std::optional<std::vector<AssetBundleStatePtr>> GetAllDependencies(const std::string& bundleName) const;
  std::optional<std::vector<std::string>> GetAllDependenciesString(const std::string& bundleName) const;

 private:
  void Collect(const std::string& bundleName, std::vector<AssetBundleStatePtr>& result) const;

  std::vector<AssetBundleStatePtr> allAssetBundleStates_;
  std::map<std::string, AssetBundleStatePtr> allAssetBundleStatesByName_;
  std::map<std::string, std::vector<AssetBundleStatePtr>> allDependenciesByName_;
};

}  // namespace Quillon::RYAssetBundles::Internal
