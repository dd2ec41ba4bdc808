/*
 * Small text helpers for paths and manifest lines; they return new values and treat empty input as
 * a plain case, not an error.
 */
#include "downloads/RYAssetBundles/RYAssetBundlesStringExtensions.h"

#include <filesystem>

namespace Quillon::RYAssetBundles::Internal {

std::string RYAssetBundlesStringExtensions::AdaptSlashes(const std::string& value) {
  if (value.empty()) return {};
  if (value.find_first_of("/\\") == std::string::npos) return value;
  std::string adapted = value;
  const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
  for (char& c : adapted) {
    if (c == '/' || c == '\\') c = separator;
  }
  return adapted;
}

std::string RYAssetBundlesStringExtensions::Trim(std::string_view value) {
  constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
  const size_t first = value.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // For "  ab " the first kept position is 2 and the last is 3, so 3 - 2 + 1 = 2 characters
  // remain.
  return std::string(value.substr(first, value.find_last_not_of(kWhiteSpace) - first + 1));
}

int32_t RYAssetBundlesStringExtensions::CountCharsAtStart(std::string_view str, std::string_view chars) {
  int32_t count = 0;
  for (const char c : str) {
    // Only the unbroken run at the start counts; later matches do not.
    if (chars.find(c) == std::string_view::npos) break;
    ++count;
  }
  return count;
}

bool RYAssetBundlesStringExtensions::Contains(std::string_view value, std::string_view chars) {
  return !value.empty() && value.find_first_of(chars) != std::string_view::npos;
}

std::string RYAssetBundlesStringExtensions::RemoveLastValue(const std::string& value, std::string_view separators) {
  if (value.empty()) return {};
  if (separators.empty()) return value;
  // In "cache/shop/ball" the last separator is at position 10, which leaves "cache/shop"; the
  // separator goes too.
  const size_t last = value.find_last_of(separators);
  if (last == std::string::npos) return value;
  return value.substr(0, last);
}

}  // namespace Quillon::RYAssetBundles::Internal
