#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesStringExtensions {
 public:
  // Every '/' and '\' becomes the platform's separator.
  static std::string AdaptSlashes(const std::string& value);
  // Without white space of any kind (blanks, tabs, line breaks) at either end.
  static std::string Trim(std::string_view value);
  static int32_t CountCharsAtStart(std::string_view str, std::string_view chars);
  static bool Contains(std::string_view value, std::string_view chars);
  // The text before the last separator character; the value itself when it holds none.
  static std::string RemoveLastValue(const std::string& value, std::string_view separators);
};

}  // namespace Quillon::RYAssetBundles::Internal
