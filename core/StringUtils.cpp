/*
 * Turns whole numbers into display text. Grouping is passed on to the QRT helper, while
 * abbreviation picks a unit, formats the quotient with FormatDecimal and writes the decimal point
 * as a comma.
 */
#include "core/StringUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/qrt/StringUtils.h"

namespace Quillon::Core {

std::string StringUtils::FormatGroupSeparator(int32_t number, const std::string& separator) {
  return QRT::Core::StringUtils::FormatGroupSeparator(number, std::string_view(separator));
}

namespace {
std::string FormatDecimal(float value, const std::string& format) {
  if (format.empty() || format == "G") {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
  }
  // Only the digits after the first point count; a pattern without one gives no decimals.
  const size_t point = format.find('.');
  int32_t required = 0;
  int32_t optional = 0;
  if (point != std::string::npos) {
    for (size_t i = point + 1; i < format.size(); ++i) {
      if (format[i] == '0') ++required;
      if (format[i] == '#') ++optional;
    }
  }
  const int32_t decimals = required + optional;
  std::array<char, 64> buffer{};
  // Midpoints round away from zero, as the number patterns do.
  const double scale = std::pow(10.0, decimals);
  // For 1250 with "0.0" the value is 1.25: times 10 is 12.5, which rounds to 13 and gives 1.3.
  const double rounded = std::round(static_cast<double>(value) * scale) / scale;
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, rounded);
  std::string text(buffer.data());
  // Optional digits drop their trailing zeros, and the point with them.
  if (optional > 0) {
    const size_t dot = text.find('.');
    // With "0.##", "1.20" is cut to "1.2", while "2.00" loses both zeros and then the point.
    // Required digits are kept.
    size_t keep = text.size();
    while (keep > dot + 1 + static_cast<size_t>(required) && text[keep - 1] == '0') --keep;
    if (keep == dot + 1) keep = dot;
    text.resize(keep);
  }
  return text;
}
}  // namespace

std::string StringUtils::FormatGroupSeparatorMK(int32_t number, const std::string& decimalFormatting) {
  std::string text;
  // Negative numbers fall into the branch below 1000 and stay unabbreviated: -5000 gives "-5000".
  if (number > 999999) {
    text = FormatDecimal(static_cast<float>(number) / 1000000.0f, decimalFormatting) + "M";
  } else if (number < 1000) {
    text = std::to_string(number);
  } else {
    text = FormatDecimal(static_cast<float>(number) / 1000.0f, decimalFormatting) + "K";
  }
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace Quillon::Core
