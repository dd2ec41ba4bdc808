#pragma once

#include <string>

#include "downloads/RYAssetBundles/FileData.h"

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesWorker;

// A download waiting in the operator's queue for a free place.
struct PendingOperation {
  FileData Data;
  RYAssetBundlesWorker* Worker = nullptr;
};

// A manifest refresh asked for while one runs for the category; the strongest request is kept.
struct PendingCategoryUpdateData {
  std::string categoryName;
  bool cleanInUseBundleRequested = false;

  void UpdateCleanInUseBundleRequested(bool flag) {
    if (flag) cleanInUseBundleRequested = true;
  }
};

}  // namespace Quillon::RYAssetBundles::Internal
