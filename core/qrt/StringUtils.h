#pragma once
// The text of every coin, cash, score and count shown to the player.

#include <cstdint>
#include <string>
#include <string_view>

namespace QRT::Core {

class StringUtils {
 public:
  // Digits in groups of three from the right, no decimals: 1234567 -> 1,234,567.
  static std::string FormatGroupSeparator(int32_t number);
  static std::string FormatGroupSeparator(uint64_t number);
  static std::string FormatGroupSeparator(int32_t number, std::string_view separator);
  static std::string FormatGroupSeparator(uint64_t number, std::string_view separator);
  // A sum of amounts, which may pass what 32 bits hold.
  static std::string FormatGroupSeparator(int64_t number, std::string_view separator = ",");

  // Below 1000 plain digits; then thousands with "K", from a million on
  // millions with "M", the fraction written with `decimalFormatting` ("F2",
  // "F3", or "" for the shortest form) and always a comma as decimal mark:
  // 1500 with "F2" -> 1,50K.
  static std::string FormatGroupSeparatorMK(int32_t number, std::string_view decimalFormatting);
  static std::string FormatGroupSeparatorMK(uint64_t number, std::string_view decimalFormatting);

  // A float in a numeric format: "Fn" fixed with n decimals (half away from
  // zero), anything else the shortest round-trip form. Invariant culture.
  static std::string FormatFloat(float value, std::string_view format);
};

}  // namespace QRT::Core
