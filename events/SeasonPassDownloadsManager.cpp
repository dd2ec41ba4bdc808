/*
 * Sorts the assets of a loaded bundle by type, handing season art to the bound hook and badges to
 * the badge manager.
 */
#include "events/SeasonPassDownloadsManager.h"

#include "engine/TypeRegistry.h"
#include "events/BadgesManager.h"
#include "events/SeasonBundleData.h"
#include "presentation/stage/BundleDataAsset.h"

ENGINE_REGISTER_TYPE(SeasonPassDownloadsManager, DownloadsBaseManager);

SeasonPassDownloadsManager::Hooks& SeasonPassDownloadsManager::hooks() {
  static Hooks h;
  return h;
}

void SeasonPassDownloadsManager::OnBundleLoadInRamSucceeded(const std::string& bundleName) {
  const auto assets = GetManagedBundleContentLoadedData(bundleName);
  if (!assets) return;
  for (const auto& asset : *assets) {
    if (!asset) continue;
    // Each asset is tried as season art first and as a badge second; one that is neither is passed
    // over. A bundle may mix both kinds and hold several badges, each reported on its own.
    if (auto season = ReadBundleDataAsset<CorvellSeasonBundleData>(*asset, CorvellSeasonBundleData::kTypeName)) {
      if (hooks().seasonArtLoaded) hooks().seasonArtLoaded(bundleName, season);
    } else if (auto badge = ReadBundleDataAsset<BadgeBundleData>(*asset, BadgeBundleData::kTypeName)) {
      if (BadgesManager* badges = BadgesManager::Get()) badges->OnBadgeLoaded(bundleName, badge);
    }
  }
}
