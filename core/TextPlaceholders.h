#pragma once
// The localised texts carry marks ("$") where a number or a name goes.

#include <string>
#include <string_view>

namespace Quillon::Core {

// `text` with every `mark` replaced by `value`. What `value` brings is not searched again, so a
// name holding the mark stays as it is; an empty mark changes nothing.
inline std::string ReplacedAll(std::string text, std::string_view mark, std::string_view value) {
  if (mark.empty()) return text;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

// `text` with its first `mark` replaced by `value`.
inline std::string ReplacedFirst(std::string text, std::string_view mark, std::string_view value) {
  const size_t at = mark.empty() ? std::string::npos : text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

}  // namespace Quillon::Core
