#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "downloads/RYAssetBundles/IndentData.h"

namespace Quillon::RYAssetBundles::Internal {

// Reads a bundle's asset hash (Hashes / AssetFileHash / Hash) out of the text manifest that the
// bundle builder writes beside every bundle.
class RYAssetBundlesManifestUtils {
 public:
  static std::optional<std::string> GetBundleHashFromManifestPath(const std::string& manifestPath);
  static std::optional<std::string> GetBundleHashFromManifestContent(std::string_view manifestContent);
  static std::optional<std::string> GetTagFromManifestString(std::string_view line, int32_t indentLevel);
  static std::optional<std::string> GetValueFromManifestString(std::string_view line, int32_t indentLevel);
  static bool IsTagHierarchy(const std::vector<IndentData>& indents, const std::vector<std::string>& hierarchy);
};

}  // namespace Quillon::RYAssetBundles::Internal
