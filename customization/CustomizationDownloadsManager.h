#pragma once

#include <string>

#include "downloads/SingleDownloadsManager.h"

// The customisation items' bundles. Its category address ends in the bare platform folder.
class CustomizationDownloadsManager : public SingleDownloadsManager<CustomizationDownloadsManager> {
 public:
  std::string BundleSuffix() override;
};
