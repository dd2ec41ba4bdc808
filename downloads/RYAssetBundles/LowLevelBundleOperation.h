#pragma once

#include <memory>

#include "downloads/RYAssetBundles/FileData.h"
#include "downloads/RYAssetBundles/PackageEnums.h"
#include "downloads/RYDownloader/FileOperation.h"

namespace Quillon::RYAssetBundles::Internal {

// One operation the operator runs, shared with the workers that read its progress and abort it.
// For a manifest set-up both names are the category's.
class LowLevelBundleOperation : public RYDownloader::FileOperation {
 public:
  LowLevelBundleOperation(FileData fileData, LowLevelOperationType operationType, bool startPaused)
      : data(std::move(fileData)), type(operationType) {
    paused = startPaused;
  }

  FileData data;
  LowLevelOperationType type;
};

using LowLevelBundleOperationPtr = std::shared_ptr<LowLevelBundleOperation>;

}  // namespace Quillon::RYAssetBundles::Internal
