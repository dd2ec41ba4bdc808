/*
 * Ties an id to a remote address, a local path and the shared state of its transfer.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "downloads/RYDownloader/FileOperation.h"

namespace Quillon::RYDownloader::Internal {

// One named download of the download manager.
class DownloadRequest {
 public:
  DownloadRequest(std::string id, std::string remotePath, std::string localPath)
      : Id(std::move(id)),
        RemotePath(std::move(remotePath)),
        LocalPath(std::move(localPath)),
        Operation(std::make_shared<FileOperation>()) {}

  float Progress() const { return Operation ? Operation->progress : 0.0f; }

  std::string Id;
  std::string RemotePath;
  std::string LocalPath;
  bool OnlyIfNotPresent = false;
  // Created with the request and shared with whoever runs the transfer, whose progress becomes
  // visible here. Progress() reads 0 if it is null.
  std::shared_ptr<FileOperation> Operation;
};

}  // namespace Quillon::RYDownloader::Internal
