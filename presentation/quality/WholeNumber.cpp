/*
 * Turns text into a 32-bit integer, or into an empty result when anything but one whole number is
 * present.
 */
#include "presentation/quality/WholeNumber.h"

#include <cctype>
#include <charconv>

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus but no plus, so the plus is removed here; the check after it
  // keeps "+-5" from passing as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects values outside 32 bits as well as leftovers: "12.5" parses as 12 but stops at the
  // point.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
