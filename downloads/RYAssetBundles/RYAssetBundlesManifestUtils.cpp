/*
 * Finds one nested value in an indented text manifest without a full parser. The path entry point
 * reads the whole file and hands its text to the content entry point, which walks the lines and
 * keeps a stack of the tags enclosing the current one. Once that stack spells the wanted path from
 * the root, the value on that line is trimmed and returned; a failure on the way gives an empty
 * optional.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesManifestUtils.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>

#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"

namespace Quillon::RYAssetBundles::Internal {

std::optional<std::string> RYAssetBundlesManifestUtils::GetBundleHashFromManifestPath(const std::string& manifestPath) {
  std::error_code error;
  // The error_code overload reports a bad path as false instead of throwing.
  if (manifestPath.empty() || !std::filesystem::is_regular_file(manifestPath, error)) return std::nullopt;
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  if (content.empty()) return std::nullopt;
  return GetBundleHashFromManifestContent(content);
}

std::optional<std::string> RYAssetBundlesManifestUtils::GetBundleHashFromManifestContent(
    std::string_view manifestContent) {
  if (manifestContent.empty()) return std::nullopt;
  static const std::vector<std::string> kHashPath = {"Hashes", "AssetFileHash", "Hash"};
  std::vector<IndentData> tagPath;
  size_t start = 0;
  // Text ending in a newline yields one last empty line, which is skipped; setting start past the
  // size then ends the loop.
  while (start <= manifestContent.size()) {
    size_t end = manifestContent.find('\n', start);
    if (end == std::string_view::npos) end = manifestContent.size();
    std::string_view line = manifestContent.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;

    const int32_t indent = RYAssetBundlesStringExtensions::CountCharsAtStart(line, " -");
    while (!tagPath.empty() && tagPath.back().indentNumber >= indent) tagPath.pop_back();
    // Siblings and deeper tags were popped first, so the stack holds just the ancestors. With
    // Hashes at 0, TypeTreeHash at 2 and Hash at 4, an AssetFileHash at 2 pops the latter two and
    // leaves Hashes, AssetFileHash.
    tagPath.emplace_back(GetTagFromManifestString(line, indent), indent);
    if (IsTagHierarchy(tagPath, kHashPath)) {
      const auto value = GetValueFromManifestString(line, indent);
      if (!value) return std::nullopt;
      return RYAssetBundlesStringExtensions::Trim(*value);
    }
  }
  return std::nullopt;
}

std::optional<std::string> RYAssetBundlesManifestUtils::GetTagFromManifestString(std::string_view line,
                                                                                 int32_t indentLevel) {
  if (line.empty()) return std::nullopt;
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const size_t from = indentLevel < 0 ? 0 : static_cast<size_t>(indentLevel);
  // Without this check, colon - from would wrap round to a huge length.
  if (from > colon) return std::nullopt;
  return std::string(line.substr(from, colon - from));
}

std::optional<std::string> RYAssetBundlesManifestUtils::GetValueFromManifestString(std::string_view line,
                                                                                   int32_t indentLevel) {
  if (line.empty()) return std::nullopt;
  const size_t colon = line.find(':');
  // Cuts at the first colon, so later colons stay in the value, as does the space after it.
  if (colon != std::string_view::npos) return std::string(line.substr(colon + 1));
  if (line.front() == '-') {
    const size_t from = indentLevel < 0 ? 0 : static_cast<size_t>(indentLevel);
    if (from > line.size()) return std::nullopt;
    return std::string(line.substr(from));
  }
  return std::nullopt;
}

bool RYAssetBundlesManifestUtils::IsTagHierarchy(const std::vector<IndentData>& indents,
                                                 const std::vector<std::string>& hierarchy) {
  // Compares from the root down; a deeper stack still matches when its first entries do.
  if (indents.size() < hierarchy.size()) return false;
  for (size_t i = 0; i < hierarchy.size(); ++i) {
    if (!indents[i].tagName || *indents[i].tagName != hierarchy[i]) return false;
  }
  return true;
}

}  // namespace Quillon::RYAssetBundles::Internal
