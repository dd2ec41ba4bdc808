#pragma once
// Text helpers of the catalogue cells: splitting, trimming, lower case and
// the invariant number reads the configuration uses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "config/SheetRows.h"
#include "platform/Utf8.h"

namespace catalogue_text {

inline std::string Lower(std::string_view text) { return platform::Utf8::ToLower(text); }

inline std::string Trim(std::string_view text) { return std::string(config_sheets::Trimmed(text)); }

// Every piece between separators, empty ones included.
inline std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

inline std::optional<int32_t> Int(std::string_view text) { return ConfigurationArchive::ParseInt32(text); }
inline std::optional<float> Float(std::string_view text) { return ConfigurationArchive::ParseFloat(text); }

}  // namespace catalogue_text
