// The part of the tier record that asks the tiers' and stadiums' bundles; the
// rest of the record is the configuration's (config/records).

#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "config/ConfigurationArchive.h"
#include "config/records/TierData.h"
#include "presentation/stage/StadiumPersonalization.h"

namespace Rerora {
namespace {

bool BundleInRam(const std::string& bundleName) {
  TiersAndStadiumsDownloadsManager* bundles = TiersAndStadiumsDownloadsManager::Get();
  return bundles != nullptr && bundles->IsBundleInRam(bundleName);
}

}  // namespace

bool TierData::IsTierRedyOnDevice() const {
  if (packageName && !packageName->empty() && !BundleInRam(*packageName)) return false;
  StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  if (stadiums == nullptr) return false;
  const StadiumPersonalization::ConfigurationPtr stadium = stadiums->GetStadiumConfiguration(stadiumId);
  if (!stadium) return false;
  // The stadium sheet writes "none" for a stadium that needs no bundle.
  const bool noBundle = stadium->packageName.empty() || stadium->packageName == ConfigurationArchive::NONE_TEXT;
  return noBundle || BundleInRam(stadium->packageName);
}

}  // namespace Rerora
