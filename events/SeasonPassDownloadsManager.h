#pragma once

#include <string>

#include "downloads/SingleDownloadsManager.h"

// The season pass art and its badge bundles. A loaded bundle's season art goes
// to the season pass, its badges to the badge manager.
class SeasonPassDownloadsManager : public SingleDownloadsManager<SeasonPassDownloadsManager> {
 public:
  void OnBundleLoadInRamSucceeded(const std::string& bundleName) override;
};
