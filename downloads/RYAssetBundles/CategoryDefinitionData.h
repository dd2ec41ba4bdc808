#pragma once

#include <string>
#include <utility>

namespace Quillon::RYAssetBundles {

// One category: its remote folder (URL or path) and its name, by default the folder's last part.
class CategoryDefinitionData {
 public:
  CategoryDefinitionData() = default;
  explicit CategoryDefinitionData(std::string path) : absolutePath(std::move(path)) {}

  const std::string& AbsolutePath() const { return absolutePath; }
  // Taken from the path on first use when not set, then kept.
  const std::string& Category();

  std::string absolutePath;
  std::string category;
};

}  // namespace Quillon::RYAssetBundles
