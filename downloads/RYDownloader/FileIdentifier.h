#pragma once

#include <string>
#include <utility>

namespace Quillon::RYDownloader {

// A downloaded file: the request id and where it was written.
class FileIdentifier {
 public:
  FileIdentifier(std::string id, std::string filePath) : id_(std::move(id)), filePath_(std::move(filePath)) {}

  const std::string& Id() const { return id_; }
  const std::string& FilePath() const { return filePath_; }

 private:
  std::string id_;
  std::string filePath_;
};

}  // namespace Quillon::RYDownloader
