#pragma once

#include <string>

namespace Quillon::RYAssetBundles::Internal {

// Names one bundle file of one category.
struct FileData {
  std::string category;
  std::string bundleName;
  friend bool operator==(const FileData&, const FileData&) = default;
};

}  // namespace Quillon::RYAssetBundles::Internal
