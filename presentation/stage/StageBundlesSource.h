#pragma once
// The stadium bundles as a bundle manager of the downloads area holds them.

#include "engine/Ref.h"
#include "presentation/stage/IStageAssetSource.h"

namespace Quillon::RYAssetBundles {
class RYAssetBundlesManager;
}

class StageBundlesSource : public IStageAssetSource {
 public:
  explicit StageBundlesSource(Quillon::RYAssetBundles::RYAssetBundlesManager* manager);

  // The stadium download manager of the loaded scenes (StagesDownloadManager::Get) as a source;
  // null while there is none. The same source is handed out while the manager lives.
  static IStageAssetSource* OfStagesManager();

  void DeclareBundle(const std::string& bundleName, bool managed) override;
  void SetBundlesAsDownloadable(const std::vector<std::string>& bundleNames, bool downloadable) override;
  void SetBundleAsDownloadable(const std::string& bundleName, bool downloadable) override;
  void SetBundlePriority(const std::string& bundleName, Quillon::RYAssetBundles::PriorityLayer layer) override;
  void RequestLoadBundles(const std::vector<std::string>& bundleNames, Requestor* requestor) override;
  void RequestLoadBundle(const std::string& bundleName, Requestor* requestor) override;
  void RequestUnloadBundle(const std::string& bundleName, Requestor* requestor) override;
  bool IsBundleInRam(const std::string& bundleName) const override;
  bool AreAllBundlesInRam(const std::vector<std::string>& bundleNames) const override;
  LoadedData GetBundleLoadedData(const std::string& bundleName) const override;
  void AddListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) override;
  void RemoveListener(Quillon::RYAssetBundles::IRYAssetBundlesListener* listener) override;

 private:
  engine::Ref<Quillon::RYAssetBundles::RYAssetBundlesManager> manager_;
};
