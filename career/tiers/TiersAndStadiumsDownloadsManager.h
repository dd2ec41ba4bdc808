#pragma once

#include <string>

#include "downloads/SingleDownloadsManager.h"

// The tiers' pictures and the stadiums' bundles. A loaded bundle's pictures are handed to the
// image store so the tier cards find them by name.
class TiersAndStadiumsDownloadsManager : public SingleDownloadsManager<TiersAndStadiumsDownloadsManager> {
 public:
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
  void OnCurrentWorkDone() override;
};
