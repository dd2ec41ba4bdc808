#pragma once

#include <memory>
#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

namespace engine {
class BundleAsset;
}

// The tiers' pictures and the stadiums' bundles. A loaded bundle's pictures are handed to the
// image store so the tier cards find them by name.
class TiersAndStadiumsDownloadsManager : public SingleDownloadsManager<TiersAndStadiumsDownloadsManager> {
 public:
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
  void OnCurrentWorkDone() override;
  // A bundle's ".png" assets, by name without the extension; a picture of a
  // name already kept replaces it, so a changed bundle's picture wins.
  static void KeepPictures(const std::vector<std::shared_ptr<engine::BundleAsset>>& assets);
};
