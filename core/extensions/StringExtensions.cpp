/*
 * Splits separator-joined text into strings or integers, and upper-cases a string's first UTF-8
 * character. Both CSV readers go through Split and then drop the pieces they can't use. There is
 * no quoting or escaping, so a separator inside an item divides it.
 */
#include "core/extensions/StringExtensions.h"

#include <charconv>

#include "platform/Utf8.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::vector<std::string> StringExtensions::Split(const std::string& str, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = str.find(separator, start);
    pieces.push_back(str.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    // After a trailing separator start equals the size, where find and substr are still valid, so
    // "a," gives "a" and "".
    start = at + 1;
  }
  return pieces;
}

std::string StringExtensions::Capitalize(const std::string& s) {
  if (s.empty()) return s;
  size_t len = 1;
  const auto lead = static_cast<unsigned char>(s[0]);
  // The lead byte tells the character's length in bytes: 0xC3, for example, falls in the two-byte
  // range.
  if (lead >= 0xF0) {
    len = 4;
  } else if (lead >= 0xE0) {
    len = 3;
  } else if (lead >= 0xC0) {
    len = 2;
  }
  // With a cut-off character at the end of the string, substr(len) would throw once len passed the
  // size.
  if (len > s.size()) len = s.size();
  return platform::Utf8::ToUpper(s.substr(0, len)) + s.substr(len);
}

std::vector<std::string> StringExtensions::GetStringsFromCSV(const std::string& str, char separator, bool trimSpaces) {
  std::vector<std::string> out;
  if (str.empty()) return out;
  for (std::string& piece : Split(str, separator)) {
    if (piece.empty()) continue;
    out.push_back(trimSpaces ? Trim(piece) : piece);
  }
  return out;
}

std::vector<int32_t> StringExtensions::GetIntsFromCSV(const std::string& str, char separator) {
  std::vector<int32_t> out;
  if (str.empty()) return out;
  for (const std::string& piece : Split(str, separator)) {
    const std::string trimmed = Trim(piece);
    std::string_view view = trimmed;
    // One sign at most: "+-5" is no number.
    if (!view.empty() && view[0] == '+' && (view.size() < 2 || view[1] != '-')) view.remove_prefix(1);
    int32_t value = 0;
    auto res = std::from_chars(view.data(), view.data() + view.size(), value);
    // The number must fill the whole piece and fit in 32 bits: "12a" stops early and 2147483648 is
    // out of range, so both are skipped.
    if (!view.empty() && res.ec == std::errc() && res.ptr == view.data() + view.size()) out.push_back(value);
  }
  return out;
}
