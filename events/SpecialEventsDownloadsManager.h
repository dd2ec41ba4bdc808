#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

class SpecialEventDataSO;
class SpecialEventCupSO;
class SpecialEventExtraDataSO;

// The special events' art: event, cup-type and extra-data packages. A loaded
// package's data assets go to the events manager, which hands them to the
// views holding them.
class SpecialEventsDownloadsManager : public SingleDownloadsManager<SpecialEventsDownloadsManager> {
 public:
  // A package's data assets, read once per load, in the package's order.
  struct LoadedArt {
    std::vector<std::shared_ptr<SpecialEventDataSO>> events;
    std::vector<std::shared_ptr<SpecialEventCupSO>> cups;
    std::vector<std::shared_ptr<SpecialEventExtraDataSO>> extras;
  };

  void OnDestroy() override;
  // A failed download leaves the views waiting: they show their template's look meanwhile.
  void OnNewBundleDownloadFailed(const std::string& bundleName) override;
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
  void OnBundleUnloadFromRam(const std::string& bundleName) override;

  // Asks for a package: downloadable, and loaded once it is in, so the events manager's
  // OnExtraDataLoaded brings its art. Nothing without the manager or a name.
  static void RequestPackage(const std::string& package);

  // The package's assets when it is in memory; null otherwise.
  std::shared_ptr<const LoadedArt> GetLoadedArt(const std::string& bundleName);

 private:
  std::map<std::string, std::shared_ptr<const LoadedArt>> read_;
};
