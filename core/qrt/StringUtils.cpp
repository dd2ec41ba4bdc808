/*
 * Turns counts and amounts into display text. Whole numbers are grouped in threes on their decimal
 * digits, with the sign put back afterwards. The K and M forms divide the number, pass the
 * quotient to FormatFloat and swap its point for a comma. FormatFloat itself writes fixed decimals
 * through Fixed and leaves other formats to the JSON code's float text.
 */
#include "core/qrt/StringUtils.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/qrt/Json.h"

namespace QRT::Core {

namespace {

// A separator goes before a digit when the digits left, counting itself, are a multiple of three:
// in 1234567 at i = 1 (six left) and i = 4 (three left). The i > 0 test keeps 999999 from starting
// with one.
std::string Group(std::string digits, std::string_view separator) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.append(separator);
    out.push_back(digits[i]);
  }
  return out;
}

// Fixed notation from the value's exact decimal expansion, rounded half away
// from zero as the game's runtime does (printf would round exact ties to even).
std::string Fixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Room for the 39 integer digits of the largest float, the point, 60 decimals and the
  // terminator, 101 in all.
  char buf[128];
  // A float's exact expansion has at most 149 fraction digits; 60 covers every
  // value this is used for (counts divided by a thousand or a million).
  std::snprintf(buf, sizeof(buf), "%.60f", static_cast<double>(std::fabs(value)));
  std::string exact(buf);
  const size_t dot = exact.find('.');
  std::string intPart = exact.substr(0, dot);
  std::string frac = exact.substr(dot + 1);
  std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
  const bool roundUp = frac.size() > static_cast<size_t>(decimals) && frac[static_cast<size_t>(decimals)] >= '5';
  if (roundUp) {
    // Carries through trailing nines. 9.999 with two decimals keeps 999, which becomes 000 and
    // then 1000 by the inserted 1; counting the decimals from the right then gives 10.00.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0) {
      if (kept[static_cast<size_t>(i)] == '9') {
        kept[static_cast<size_t>(i)] = '0';
        --i;
      } else {
        ++kept[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  const size_t intLen = kept.size() - static_cast<size_t>(decimals);
  std::string out = kept.substr(0, intLen);
  if (decimals > 0) out += "." + kept.substr(intLen);
  bool allZero = true;
  for (char ch : kept) allZero = allZero && ch == '0';
  // No minus when all kept digits are zero, so -0.001 with two decimals is 0.00.
  if (std::signbit(value) && !allZero) out.insert(out.begin(), '-');
  return out;
}

std::string WithCommaMark(std::string text) {
  for (char& ch : text) {
    if (ch == '.') ch = ',';
  }
  return text;
}

}  // namespace

std::string StringUtils::FormatFloat(float value, std::string_view format) {
  if (format.size() >= 1 && (format[0] == 'F' || format[0] == 'f')) {
    int decimals = 2;  // "F" alone
    if (format.size() > 1) {
      decimals = 0;
      for (char ch : format.substr(1)) {
        if (ch < '0' || ch > '9') return QRT::JSON::Json::FormatFloat(value);
        decimals = decimals * 10 + (ch - '0');
        // Capped inside the loop so a long run of digits can't overflow the int, and the count
        // stays below the 60 decimals Fixed has.
        if (decimals > 40) decimals = 40;
      }
    }
    return Fixed(value, decimals);
  }
  return QRT::JSON::Json::FormatFloat(value);
}

std::string StringUtils::FormatGroupSeparator(int32_t number) { return FormatGroupSeparator(number, ","); }
std::string StringUtils::FormatGroupSeparator(uint64_t number) { return FormatGroupSeparator(number, ","); }

std::string StringUtils::FormatGroupSeparator(int32_t number, std::string_view separator) {
  return FormatGroupSeparator(int64_t{number}, separator);
}

std::string StringUtils::FormatGroupSeparator(int64_t number, std::string_view separator) {
  // Negated as unsigned, so the lowest value keeps its digits.
  const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  const std::string grouped = Group(std::to_string(magnitude), separator);
  return number < 0 ? "-" + grouped : grouped;
}

std::string StringUtils::FormatGroupSeparator(uint64_t number, std::string_view separator) {
  return Group(std::to_string(number), separator);
}

std::string StringUtils::FormatGroupSeparatorMK(int32_t number, std::string_view decimalFormatting) {
  // Negative numbers also end here, whatever their size: -5000 stays -5000.
  if (number < 1000) return std::to_string(number);
  // The unit is chosen before rounding, so 999999 with F2 gives 1000,00K and not 1,00M.
  if (number < 1000000) return WithCommaMark(FormatFloat(static_cast<float>(number) / 1000.0f, decimalFormatting) + "K");
  return WithCommaMark(FormatFloat(static_cast<float>(number) / 1000000.0f, decimalFormatting) + "M");
}

std::string StringUtils::FormatGroupSeparatorMK(uint64_t number, std::string_view decimalFormatting) {
  if (number < 1000) return std::to_string(number);
  // Divides in double and narrows only the quotient, so a large number is not rounded to float
  // before the division.
  const double wide = static_cast<double>(number);
  if (number < 1000000) return WithCommaMark(FormatFloat(static_cast<float>(wide / 1000.0), decimalFormatting) + "K");
  return WithCommaMark(FormatFloat(static_cast<float>(wide / 1000000.0), decimalFormatting) + "M");
}

}  // namespace QRT::Core
