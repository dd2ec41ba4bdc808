#include "downloads/RYAssetBundles/CategoryDefinitionData.h"

namespace Quillon::RYAssetBundles {

const std::string& CategoryDefinitionData::Category() {
  if (category.empty()) {
    // The file-name part of the path: after the last separator, nothing when it ends with one.
    const size_t separator = absolutePath.find_last_of("/\\");
    category = separator == std::string::npos ? absolutePath : absolutePath.substr(separator + 1);
  }
  return category;
}

}  // namespace Quillon::RYAssetBundles
