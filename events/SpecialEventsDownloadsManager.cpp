/*
 * Turns loaded event packages into typed art and passes it to the events manager. A request marks
 * a package for download and loading; when it arrives, its assets are read once, cached under the
 * package name and handed on by kind. The cache follows the package: a new load, an unload or a
 * lookup after it has left memory drops the entry.
 */
#include "events/SpecialEventsDownloadsManager.h"

#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "presentation/stage/BundleDataAsset.h"

ENGINE_REGISTER_TYPE(SpecialEventsDownloadsManager, DownloadsBaseManager);

void SpecialEventsDownloadsManager::OnDestroy() {
  // Lets go of the cached art before the base class tears down.
  read_.clear();
  SingleDownloadsManager<SpecialEventsDownloadsManager>::OnDestroy();
}

void SpecialEventsDownloadsManager::RequestPackage(const std::string& package) {
  SpecialEventsDownloadsManager* downloads = Get();
  if (downloads == nullptr || package.empty()) return;
  downloads->SetBundleAsDownloadable(package, true);
  downloads->SetLoadBundleByDefault(package, true);
}

void SpecialEventsDownloadsManager::OnNewBundleDownloadFailed(const std::string& /*bundleName*/) {}

void SpecialEventsDownloadsManager::OnBundleUnloadFromRam(const std::string& bundleName) { read_.erase(bundleName); }

std::shared_ptr<const SpecialEventsDownloadsManager::LoadedArt> SpecialEventsDownloadsManager::GetLoadedArt(
    const std::string& bundleName) {
  if (!IsBundleInRam(bundleName)) {
    // The package is gone, so a leftover entry would keep its art alive and answer with it.
    read_.erase(bundleName);
    return nullptr;
  }
  if (const auto found = read_.find(bundleName); found != read_.end()) return found->second;
  const auto assets = GetManagedBundleContentLoadedData(bundleName);
  if (!assets) return nullptr;
  auto art = std::make_shared<LoadedArt>();
  for (const auto& asset : *assets) {
    if (!asset) continue;
    if (auto event = ReadBundleDataAsset<SpecialEventDataSO>(*asset, SpecialEventDataSO::kTypeName)) {
      art->events.push_back(std::move(event));
    } else if (auto cup = ReadBundleDataAsset<SpecialEventCupSO>(*asset, SpecialEventCupSO::kTypeName)) {
      art->cups.push_back(std::move(cup));
    } else if (auto extra = ReadBundleDataAsset<SpecialEventExtraDataSO>(*asset, SpecialEventExtraDataSO::kTypeName)) {
      art->extras.push_back(std::move(extra));
    }
  }
  // Stored even when no asset was recognised, so such a package is not read again on each lookup.
  // A package whose content could not be had returned earlier and is tried again next time.
  read_[bundleName] = art;
  return art;
}

void SpecialEventsDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  read_.erase(bundleName);  // a fresh load may carry new content
  const std::shared_ptr<const LoadedArt> art = GetLoadedArt(bundleName);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (art == nullptr || events == nullptr) return;
  // An event package carries nothing else the views want.
  if (!art->events.empty()) {
    // The first event asset speaks for the package and the rest are ignored. Cups, by contrast,
    // are passed on as a whole list, since one package can serve several cup types.
    events->OnEventRamDataLoaded(bundleName, art->events.front());
    return;
  }
  if (!art->cups.empty()) events->OnCupRamDataLoaded(bundleName, art->cups);
  if (!art->extras.empty()) events->OnEventExtraDataLoaded(bundleName, art->extras.front());
}
