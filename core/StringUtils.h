#pragma once
// Whole numbers for display: digit groups, or "K" / "M" abbreviations.

#include <cstdint>
#include <string>

namespace Quillon::Core {

class StringUtils {
 public:
  static std::string FormatGroupSeparator(int32_t number, const std::string& separator);
  static std::string FormatGroupSeparator(int32_t number) { return FormatGroupSeparator(number, ","); }
  // decimalFormatting: empty for the shortest general form, or a pattern of
  // "0" and "#" digits after a point ("0.0", "0.##").
  static std::string FormatGroupSeparatorMK(int32_t number, const std::string& decimalFormatting);
};

}  // namespace Quillon::Core
