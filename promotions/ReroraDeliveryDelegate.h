#pragma once
// Where the game's campaigns come from: the index bundle "campaigns_info" names
// the campaign bundles valid at the promotion clock; an active offer's visuals
// come in bundles of their own, named after each display's asset, and the
// offer is ready once they are all in memory.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "promotions/engine/PromoDelegates.h"

namespace engine {
class AssetBundle;
}

class ReroraDeliveryDelegate : public Quillon::PromoSystem::PromoDeliveryDelegate,
                               public std::enable_shared_from_this<ReroraDeliveryDelegate> {
 public:
  struct BundleUsage {
    int32_t numberTimesCalled = 0;
    std::shared_ptr<engine::AssetBundle> bundle;
  };

  bool UseAssetBundles() override { return true; }
  bool SplitBundleVisuals() override { return splitBundleVisuals; }
  void RequestVisualAssets(const Quillon::PromoSystem::OfferConfig& offerConfig) override;
  std::string GetCampaignBundleName() override { return "AssetBundles/Android_CampaignsBundle"; }
  void RequestPromoConfiguration() override;
  void LoadLayoutForOffer(const std::string& campaignName, const std::string& offerName, const std::string& assetPath,
                          Quillon::PromoSystem::LayoutLoadCompleted onLoaded) override;
  void UnloadLayout(const std::string& campaignName, const std::string& assetPath) override;
  void UnloadConfiguration(const std::string& campaignName) override;
  void LoadGameAsset(const std::string&, const std::string&, std::function<void(std::any)>) override {}
  void UnloadGameAsset(const std::string&, const std::string&) override {}

  // The text between the last "/" and the last "."; empty without either.
  static std::string ExtractVisualBundleName(const std::string& assetPath);

  // Completions, public for the download manager's answers.
  void OnPackageFileLoaded(const std::shared_ptr<engine::AssetBundle>& bundle);
  void OnCampaignLoaded(const std::shared_ptr<engine::AssetBundle>& bundle);
  void CheckIfCampaignsAreLoaded();

  const std::map<std::string, BundleUsage>& LoadedBundles() const { return loadedBundles; }

 private:
  using BundleCallback = std::function<void(const std::shared_ptr<engine::AssetBundle>&)>;
  void DownloadAssetBundle(const std::string& assetBundleName, BundleCallback action, std::function<void()> onFailed);
  void DownloadVisualBundle(const std::string& visualBundle, std::function<void()> onVisualBundleLoaded);
  // A campaign that will not come counts as done, so the session's events still reach the others.
  void OnCampaignFailed(const std::string& campaignId);

  bool splitBundleVisuals = true;
  int32_t campaignsToLoad = 0;
  std::map<std::string, BundleUsage> loadedBundles;
};
