#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::Utf8 {

// Number of code points; each invalid byte counts as one (it would show as U+FFFD).
size_t CodePointLength(std::string_view text);
bool IsValid(std::string_view text);

// Invariant-culture case mapping of each code point by its Unicode simple
// mapping (one code point to one, so "ß" stays "ß"). Invalid bytes become U+FFFD.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Decodes the code point at `pos` (< text.size()) and moves past it; a
// malformed sequence (overlong, surrogate, out of range, truncated) reads as
// U+FFFD and moves one byte.
char32_t DecodeCodePoint(std::string_view text, size_t& pos);

// Appends one code point (at most U+10FFFF) encoded as UTF-8.
void AppendCodePoint(std::string& out, char32_t cp);

} // namespace platform::Utf8
