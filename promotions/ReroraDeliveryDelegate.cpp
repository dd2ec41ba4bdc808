/*
 * Fetches the campaign index, then the campaigns it lists for this player, and later the visual
 * bundles their offers need. A countdown of outstanding campaigns decides when configurations
 * count as loaded, and failures count down as well, so a bad download cannot hold it up. Visual
 * bundles are kept by name with a use count: loads raise it, UnloadLayout lowers it, and the
 * bundle is given back at zero. Requests pass through DownloadAssetBundle, which drops late
 * answers once the delegate is gone, so the object must be owned by a shared_ptr.
 */
#include "promotions/ReroraDeliveryDelegate.h"

#include <algorithm>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "promotions/PromoBundlesDownloadManager.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/PromoBundleReader.h"

using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::PackageFile;
using Quillon::PromoSystem::PromoBundleReader;
using Quillon::PromoSystem::PromoManager;

// Takes the text between the last slash and the last dot: in "ui/pack.prefab" they stand at 2 and
// 7, which gives "pack". A path without a slash, without a dot, or with its last dot before the
// last slash gives an empty name.
std::string ReroraDeliveryDelegate::ExtractVisualBundleName(const std::string& assetPath) {
  const size_t slash = assetPath.rfind('/');
  const size_t dot = assetPath.rfind('.');
  if (assetPath.empty() || slash == std::string::npos || dot == std::string::npos || dot < slash) return {};
  return assetPath.substr(slash + 1, dot - slash - 1);
}

// With no download manager the failure callback runs at once, inside this call. Otherwise one of
// two wrappers forwards the answer, each testing the weak pointer first. Callers rely on that test
// when they capture a plain this in their callbacks.
void ReroraDeliveryDelegate::DownloadAssetBundle(const std::string& assetBundleName, BundleCallback action,
                                                 std::function<void()> onFailed) {
  PromoBundlesDownloadManager* downloads = PromoBundlesDownloadManager::Get();
  if (downloads == nullptr) {
    engine::Debug::LogWarning("[Promotions] no promotion bundle manager; " + assetBundleName + " is not fetched");
    if (onFailed) onFailed();
    return;
  }
  // The engine may be rebuilt before the answer: a delegate that is gone hears nothing.
  std::weak_ptr<ReroraDeliveryDelegate> self = weak_from_this();
  downloads->RequestDownload(
      assetBundleName,
      [self, action = std::move(action)](const std::shared_ptr<engine::AssetBundle>& bundle) {
        if (!self.expired() && action) action(bundle);
      },
      [self, onFailed = std::move(onFailed)] {
        if (!self.expired() && onFailed) onFailed();
      });
}

// A failed index is treated as an index with no campaigns: the count goes to zero and the loaded
// flag still turns true.
void ReroraDeliveryDelegate::RequestPromoConfiguration() {
  DownloadAssetBundle(
      CampaignsInfoBundleName(), [this](const std::shared_ptr<engine::AssetBundle>& bundle) { OnPackageFileLoaded(bundle); },
      [this] {
        engine::Debug::LogWarning("[Promotions] the campaign index did not load; no campaigns this session");
        campaignsToLoad = 0;
        CheckIfCampaignsAreLoaded();
      });
}

// Works in two passes: the first settles how many campaigns to wait for, the second requests them.
// A null bundle and an unreadable index both end as "no campaigns".
void ReroraDeliveryDelegate::OnPackageFileLoaded(const std::shared_ptr<engine::AssetBundle>& bundle) {
  const std::shared_ptr<PackageFile> index =
      bundle != nullptr ? PromoBundleReader::ReadPackageFile(*bundle, CampaignsInfoAssetName()) : nullptr;
  if (index == nullptr) {
    engine::Debug::LogWarning("[Promotions] the campaign index is unreadable; no campaigns this session");
    campaignsToLoad = 0;
    CheckIfCampaignsAreLoaded();
    return;
  }
  // The index's own bindings decide, for this player, which campaigns are listed.
  index->ProcessDataAccesses();
  const int64_t now = ReroraPromoManager::GetCurrentUnixTimestamp();
  // Starts at the full number of packages and drops by one for each that is skipped. With five
  // packages of which two are wanted, it ends at 2, matching the requests made below.
  campaignsToLoad = static_cast<int32_t>(index->Packages.size());
  std::vector<std::string> known;
  std::vector<std::string> wanted;
  for (const auto& package : index->Packages) {
    // Every campaign in the index is recorded, including expired and unlisted ones, so the cleanup
    // of old data is told about those too.
    known.push_back(package.CampaignId);
    const bool listed = std::find(index->downloadList.begin(), index->downloadList.end(), package.CampaignId) !=
                        index->downloadList.end();
    // The window includes its start and excludes its end: with dates 100 and 200, a campaign is
    // fetched at 100 and no longer at 200.
    if (package.DownloadDate <= now && now < package.ExpireDate && listed) {
      wanted.push_back(package.CampaignId);
    } else {
      --campaignsToLoad;
    }
  }
  // With nothing wanted, the loop below makes no request, so no answer would ever come to set the
  // flag.
  if (campaignsToLoad == 0) AreConfigurationsLoaded = true;
  if (PromoManager* promotions = PromoManager::Instance()) promotions->DeleteOldData(known);
  // Requested after the count is final: a bundle already in memory answers at once.
  for (const std::string& campaignId : wanted) {
    DownloadAssetBundle(
        campaignId, [this](const std::shared_ptr<engine::AssetBundle>& campaign) { OnCampaignLoaded(campaign); },
        [this, campaignId] { OnCampaignFailed(campaignId); });
  }
}

// A null bundle loads nothing but still counts as an answer. The campaign is handed over before
// the countdown, so the flag turns true only after the last one has been passed on.
void ReroraDeliveryDelegate::OnCampaignLoaded(const std::shared_ptr<engine::AssetBundle>& bundle) {
  if (bundle != nullptr) {
    if (PromoManager* promotions = PromoManager::Instance()) promotions->LoadCampaignBundle(*bundle);
  }
  if (campaignsToLoad > 0) --campaignsToLoad;
  CheckIfCampaignsAreLoaded();
}

void ReroraDeliveryDelegate::OnCampaignFailed(const std::string& campaignId) {
  engine::Debug::LogWarning("[Promotions] the campaign " + campaignId + " did not load; counted as done");
  // The guard keeps an extra answer from taking the count below zero, where the test for exactly
  // zero would no longer match.
  if (campaignsToLoad > 0) --campaignsToLoad;
  CheckIfCampaignsAreLoaded();
}

void ReroraDeliveryDelegate::CheckIfCampaignsAreLoaded() {
  if (campaignsToLoad == 0) AreConfigurationsLoaded = true;
}

// Each successful load adds one use under the bundle's name, to be paired with an UnloadLayout.
// The first stores the bundle, later ones only raise the count. The entry is written before the
// callback runs, because that callback may mark the offer ready and its layout is then looked up
// here.
void ReroraDeliveryDelegate::DownloadVisualBundle(const std::string& visualBundle, std::function<void()> onVisualBundleLoaded) {
  DownloadAssetBundle(
      visualBundle,
      [this, visualBundle, done = std::move(onVisualBundleLoaded)](const std::shared_ptr<engine::AssetBundle>& bundle) {
        auto [usage, added] = loadedBundles.try_emplace(visualBundle);
        if (added) {
          usage->second.numberTimesCalled = 1;
          usage->second.bundle = bundle;
        } else {
          ++usage->second.numberTimesCalled;
        }
        if (done) done();
      },
      // A visual that will not come leaves its offer not ready: its displays stay hidden.
      [visualBundle] { engine::Debug::LogWarning("[Promotions] the visual " + visualBundle + " did not load"); });
}

// Marks the offer ready once all its distinct visual bundles have arrived. An offer without
// displays requests nothing and is not marked here.
void ReroraDeliveryDelegate::RequestVisualAssets(const OfferConfig& offerConfig) {
  if (offerConfig.displayConfigs.empty()) return;
  std::vector<std::string> names;
  for (const auto& display : offerConfig.displayConfigs) {
    const std::string name = ExtractVisualBundleName(display.AssetPath);
    // Displays that share a bundle produce one request and one use, and the countdown below is
    // sized by these distinct names.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  // Shared by all the callbacks and set to its full value before the first request, since an
  // answer may come at once. With two names, the first arrival leaves 1 and does nothing; the
  // second reaches 0 and marks the offer ready.
  auto pending = std::make_shared<size_t>(names.size());
  const std::string offerName = offerConfig.OfferName();
  for (const std::string& name : names) {
    DownloadVisualBundle(name, [pending, offerName] {
      // The zero test comes first because the counter is unsigned: lowering it once more would
      // wrap to a huge number.
      if (*pending == 0 || --*pending != 0) return;
      if (PromoManager* promotions = PromoManager::Instance()) promotions->SetIsReady(true, offerName);
    });
  }
}

// Works only from bundles already held and requests none. When the bundle or its template is
// missing it returns without calling onLoaded, so a caller must not count on an answer.
void ReroraDeliveryDelegate::LoadLayoutForOffer(const std::string& /*campaignName*/, const std::string& offerName,
                                                const std::string& assetPath,
                                                Quillon::PromoSystem::LayoutLoadCompleted onLoaded) {
  const auto found = loadedBundles.find(ExtractVisualBundleName(assetPath));
  if (found == loadedBundles.end() || found->second.bundle == nullptr || !found->second.bundle->isLoaded()) return;
  std::shared_ptr<engine::BundleAsset> asset = found->second.bundle->LoadAsset(assetPath);
  // The second try uses the bundle's own short name, for a bundle that does not list the asset
  // under its full path.
  if (asset == nullptr) asset = found->second.bundle->LoadAsset(found->first);
  std::shared_ptr<engine::Template> layout = asset != nullptr ? asset->AsTemplate() : nullptr;
  if (layout == nullptr) {
    engine::Debug::LogWarning("[Promotions] the visual " + found->first + " holds no template " + assetPath);
    return;
  }
  if (onLoaded) onLoaded(layout, offerName);
}

// Gives back one use of the visual. While others remain the bundle stays; after two loads, the
// first call leaves 1 and returns, and the second asks for the unload.
void ReroraDeliveryDelegate::UnloadLayout(const std::string& /*campaignName*/, const std::string& assetPath) {
  const std::string name = ExtractVisualBundleName(assetPath);
  const auto found = loadedBundles.find(name);
  // An entry already at zero is waiting for its unload answer, so a further release must neither
  // lower the count nor ask again.
  if (found == loadedBundles.end() || found->second.numberTimesCalled == 0) return;
  if (--found->second.numberTimesCalled > 0) return;
  PromoBundlesDownloadManager* downloads = PromoBundlesDownloadManager::Get();
  const std::string bundleName = found->second.bundle != nullptr ? found->second.bundle->name() : name;
  if (downloads == nullptr) {
    // Without a manager no answer will arrive to remove the entry, so it is removed here.
    loadedBundles.erase(found);
    return;
  }
  std::weak_ptr<ReroraDeliveryDelegate> self = weak_from_this();
  downloads->RequestUnload(bundleName, [self, name](bool) {
    // Locking keeps the delegate alive while its map is changed. The entry is looked up again by
    // name because the earlier iterator may be invalid by the time the answer comes.
    if (auto delegate = self.lock()) {
      // A load since the release keeps the entry.
      const auto entry = delegate->loadedBundles.find(name);
      if (entry != delegate->loadedBundles.end() && entry->second.numberTimesCalled == 0) delegate->loadedBundles.erase(entry);
    }
  });
}

// Campaign bundles have no use count in loadedBundles, so the request goes straight to the
// manager, and nothing here waits for its answer.
void ReroraDeliveryDelegate::UnloadConfiguration(const std::string& campaignName) {
  if (PromoBundlesDownloadManager* downloads = PromoBundlesDownloadManager::Get()) downloads->RequestUnload(campaignName, {});
}
