// The logo graphics: which bundles a logo needs, asking for the missing ones,
// keeping the loaded ones and letting go of those only other clubs used.

#include <algorithm>

#include "clubs/ClubLogosDownloadManager.h"
#include "clubs/ClubManager.h"
#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/Debug.h"
#include "engine/Time.h"

namespace RYClubs {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (!Contains(names, name)) names.push_back(name);
}

}  // namespace

// Bundles that failed before are left out until the retry time; the other names go through at
// once, even when they share a call with a failed one.
void ClubManager::RequestLogoBundles(const std::vector<std::string>& names) {
  // A failed load answers every logo waiting on it, and each redraws and asks
  // again: without a pause that is a new load every frame.
  const double now = engine::Time::unscaledTimeAsDouble();
  const bool retryFailed = now >= failedLogoBundlesRetryAt;
  std::vector<std::string> asked;
  bool askedFailed = false;
  for (const std::string& name : names) {
    const bool failed = Contains(failedLogoBundles, name);
    if (failed && !retryFailed) continue;
    askedFailed = askedFailed || failed;
    asked.push_back(name);
  }
  if (asked.empty()) return;
  // One retry time serves all failed bundles. It moves forward before the request is made, so
  // another logo asking for a failed bundle right after this one is held back.
  if (askedFailed) failedLogoBundlesRetryAt = now + kFailedLogoBundleRetrySeconds;
  if (ClubLogosDownloadManager* downloads = ClubLogosDownloadManager::Get()) downloads->RequestLogoBundles(asked, this);
}

// An empty optional means a bundle is still needed and the caller has to ask again. A returned
// value is final for now, though some of its parts may be unset.
std::optional<ClubLogoGfxData> ClubManager::GetOrRequestData(const ClubLogoData& forLogo) {
  ClubLogoGfxData gfx;
  std::vector<std::string> needed;
  if (!currentConfigurationData) return gfx;
  // Handles one part of the logo. A part without a configuration entry or package is left unset
  // instead of being waited for, as no load could supply it.
  auto part = [&](int32_t id, ClubLogoAssetType type, auto take) {
    const ClubLogoConfigurationData* entry = currentConfigurationData->FindLogoEntry(id, type);
    if (entry == nullptr || entry->package.empty()) return;
    if (auto loaded = loadedClubData.find(entry->package); loaded != loadedClubData.end()) {
      if (loaded->second) take(*loaded->second);
    } else {
      // Pattern, icon and frame may share a package; it is then requested once.
      AddOnce(needed, entry->package);
    }
  };
  part(forLogo.patternId, ClubLogoAssetType::Pattern, [&](const ClubLogoBundle& b) {
    if (const auto* d = b.GetPatternDataFromId(forLogo.patternId)) gfx.patternData = *d;
  });
  part(forLogo.iconId, ClubLogoAssetType::Icon, [&](const ClubLogoBundle& b) {
    if (const auto* d = b.GetIconDataFromId(forLogo.iconId)) gfx.iconData = *d;
  });
  part(forLogo.frameId, ClubLogoAssetType::Frame, [&](const ClubLogoBundle& b) {
    if (const auto* d = b.GetFrameDataFromId(forLogo.frameId)) gfx.frameData = *d;
  });
  if (needed.empty()) return gfx;
  RequestLogoBundles(needed);
  // Parts already found are dropped here, so a logo is not handed out half filled while another
  // bundle is on its way.
  return std::nullopt;
}

// Same contract as for a whole logo, but for one asset: no value while its bundle is requested,
// and an empty one when the configuration names no bundle.
std::optional<ClubLogoGfxData> ClubManager::GetOrRequestData(int32_t forAsset, ClubLogoAssetType assetType) {
  ClubLogoGfxData gfx;
  const ClubLogoConfigurationData* entry =
      currentConfigurationData ? currentConfigurationData->FindLogoEntry(forAsset, assetType) : nullptr;
  if (entry == nullptr || entry->package.empty()) return gfx;
  const auto loaded = loadedClubData.find(entry->package);
  if (loaded == loadedClubData.end()) {
    RequestLogoBundles({entry->package});
    return std::nullopt;
  }
  if (const ClubLogoBundle* bundle = loaded->second.get()) {
    if (const auto* d = bundle->GetPatternDataFromId(forAsset)) gfx.patternData = *d;
    if (const auto* d = bundle->GetIconDataFromId(forAsset)) gfx.iconData = *d;
    if (const auto* d = bundle->GetFrameDataFromId(forAsset)) gfx.frameData = *d;
  }
  return gfx;
}

// A failed bundle counts as settled too. With one bundle loaded and the other failed the answer is
// true, so a logo can stop waiting and use the default.
bool ClubManager::LogoBundlesSettled(const ClubLogoData& forLogo) const {
  if (!currentConfigurationData) return true;
  for (const std::string& name : currentConfigurationData->GetBundleNameFromLogoData(forLogo))
    if (loadedClubData.count(name) == 0 && !Contains(failedLogoBundles, name)) return false;
  return true;
}

int32_t ClubManager::GetColorChannelCount(int32_t forAsset, ClubLogoAssetType assetType) const {
  const ClubLogoConfigurationData* entry =
      currentConfigurationData ? currentConfigurationData->FindLogoEntry(forAsset, assetType) : nullptr;
  return entry != nullptr ? entry->colorChannels : 1;
}

void ClubManager::OnRequestedBundleLoaded(const std::string& bundleName,
                                          const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  // A bundle that is already held is not replaced, but the waiting logos are still told at the
  // end.
  if (loadedClubData.count(bundleName) == 0) {
    // The cast gives null both for missing data and for data of another type, so the one check
    // below covers the two cases.
    const auto* content = dynamic_cast<const Quillon::RYAssetBundles::ContentBundleLoadedData*>(loadedData.get());
    if (content == nullptr) {
      engine::Debug::LogWarning("Club logos: bundle " + bundleName + " came without content (" +
                                (loadedData ? loadedData->TypeName() : "none") + ")");
      return;
    }
    std::shared_ptr<ClubLogoBundle> found;
    // If several assets convert to a logo bundle, the last one is kept.
    for (const auto& asset : content->allAssets)
      if (asset)
        if (auto bundle = ClubLogoBundle::FromBundleAsset(*asset)) found = bundle;
    if (found) {
      loadedClubData[bundleName] = found;
      // Once loaded, the bundle leaves the failed list, so a request after a later unload is not
      // held back by the old failure.
      std::erase(failedLogoBundles, bundleName);
    } else {
      // Nothing to draw from it: logos waiting on it fall back to the default.
      engine::Debug::LogError("Club logos: bundle " + bundleName + " holds no ClubLogoBundle");
      AddOnce(failedLogoBundles, bundleName);
    }
  }
  OnBundleLoaded();
}

void ClubManager::OnRequestedBundleLoadingFailed(const std::string& bundleName) {
  // A repeated failure does not push the retry time out again; RequestLogoBundles already moved it
  // when it asked.
  if (!Contains(failedLogoBundles, bundleName)) {
    engine::Debug::LogWarning("Club logos: bundle " + bundleName +
                              " failed to load; logos needing it show the default, and it is asked for again later");
    // The failure is recorded before the waiting logos are told. They may ask again at once, and
    // without the record that would start a new load immediately.
    failedLogoBundles.push_back(bundleName);
    failedLogoBundlesRetryAt = engine::Time::unscaledTimeAsDouble() + kFailedLogoBundleRetrySeconds;
  }
  // Logos waiting on it settle for the default logo.
  OnBundleLoaded();
}

// Forgetting the bundle makes the next logo that needs it request it again.
void ClubManager::OnBundleUnloaded(const std::string& bundleName) { loadedClubData.erase(bundleName); }

// Sorts the loaded bundles by whether the player's own club logo needs them. If it needs a and b
// while a and c are loaded, c is unloaded and b requested. Without a club every loaded bundle
// goes.
void ClubManager::CheckUnusedBundles() {
  std::vector<std::string> wanted;
  if (userClub && userClub->LogoData && currentConfigurationData)
    wanted = currentConfigurationData->GetBundleNameFromLogoData(*userClub->LogoData);
  // Names are collected first, because OnBundleUnloaded erases from the map this loop walks.
  std::vector<std::string> unload;
  for (const auto& [name, bundle] : loadedClubData) {
    if (Contains(wanted, name))
      std::erase(wanted, name);
    else
      unload.push_back(name);
  }
  if (!unload.empty())
    if (ClubLogosDownloadManager* downloads = ClubLogosDownloadManager::Get()) downloads->RequestUnloadBundles(unload, this);
  // What is left in the list is needed but not loaded; an empty list requests nothing.
  RequestLogoBundles(wanted);
}

}  // namespace RYClubs
