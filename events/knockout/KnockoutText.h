#pragma once
// The knockout texts put their number where the language file has "$".

#include <string>

#include "ui/shell/LocalizedText.h"

namespace knockout {

inline std::string LocalizedReplacing(const std::string& key, const std::string& value) {
  std::string text = UIDynamic::LocalizedText(key);
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + value.size())) {
    text.replace(at, 1, value);
  }
  return text;
}

}  // namespace knockout
