#pragma once

#include <cstdint>

namespace Quillon::RYDownloader {

// State of one running file operation, shared by its owner and the download routine.
class FileOperation {
 public:
  virtual ~FileOperation() = default;

  float progress = 0.0f;  // 0..1, written by the download each frame
  uint64_t bytesReceived = 0;  // body bytes so far, written with progress (all a chunked body shows)
  bool aborted = false;   // set by the owner to stop the transfer
  bool paused = false;    // set by the owner to hold the operation before and after the transfer
};

}  // namespace Quillon::RYDownloader
