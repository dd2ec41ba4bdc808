/*
 * Decides whether a name can be joined to a folder without leading out of it, by refusing colons
 * and control characters and then checking each segment.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesPathSafety.h"

namespace Quillon::RYAssetBundles::Internal {

bool RYAssetBundlesPathSafety::IsSafeRelativeName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find(':') != std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  size_t start = 0;
  while (true) {
    // For "a/" the second round starts at the end of the text and finds an empty segment, so it is
    // refused.
    const size_t end = name.find_first_of("/\\", start);
    const std::string_view segment = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

}  // namespace Quillon::RYAssetBundles::Internal
