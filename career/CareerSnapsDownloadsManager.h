#pragma once

#include <string>
#include <vector>

#include "downloads/SingleDownloadsManager.h"

// The career chapters' snapshot images.
class CareerSnapsDownloadsManager : public SingleDownloadsManager<CareerSnapsDownloadsManager> {
 public:
  // Rebuilds the package list from the configuration's snapshot packages,
  // each name once.
  void RefreshLoadRequest();
  const std::vector<std::string>& packages() const { return packages_; }

 private:
  std::vector<std::string> packages_;
};
