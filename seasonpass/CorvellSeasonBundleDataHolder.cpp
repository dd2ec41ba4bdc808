/*
 * Passes the seasons' art packages to the download manager, and does nothing when there is no
 * manager.
 */
#include "seasonpass/CorvellSeasonBundleDataHolder.h"

#include <vector>

#include "events/SeasonPassDownloadsManager.h"

void CorvellSeasonBundleDataHolder::DeclareBundles(
    const std::optional<RYSeasonPass::SeasonConfigurationHolder::SeasonMap>& data) {
  if (!data) return;
  std::vector<std::string> packages;
  // Null seasons and those without a package are left out; a package shared by two seasons is
  // listed twice.
  for (const auto& [id, season] : *data)
    if (season && !season->Package.empty()) packages.push_back(season->Package);
  if (packages.empty()) return;
  if (SeasonPassDownloadsManager* downloads = SeasonPassDownloadsManager::Get()) downloads->DeclareBundles(packages, true);
}

void CorvellSeasonBundleDataHolder::LoadBundle(const std::string& packageName) {
  SeasonPassDownloadsManager* downloads = SeasonPassDownloadsManager::Get();
  if (downloads == nullptr || packageName.empty()) return;
  downloads->SetBundleAsDownloadable(packageName, true);
  downloads->SetLoadBundleByDefault(packageName, true);
}

void CorvellSeasonBundleDataHolder::UnloadBundle(const std::string& packageName) {
  // Only loading by default is withdrawn; the downloadable mark set by LoadBundle stays.
  if (SeasonPassDownloadsManager* downloads = SeasonPassDownloadsManager::Get())
    downloads->SetLoadBundleByDefault(packageName, false);
}
