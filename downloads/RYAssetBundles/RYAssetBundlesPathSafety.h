#pragma once

#include <string_view>

namespace Quillon::RYAssetBundles::Internal {

// Bundle and category names come from downloaded manifests and the configuration and become
// file names below the cache folder: they must stay below it.
class RYAssetBundlesPathSafety {
 public:
  // False for an empty name, a leading separator, a drive or scheme prefix ("c:"), a ".." or "."
  // segment, an empty segment or a control character.
  static bool IsSafeRelativeName(std::string_view name);
};

}  // namespace Quillon::RYAssetBundles::Internal
