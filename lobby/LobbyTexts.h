#pragma once
// Localized texts for the lobby's own widgets.

#include <string>

#include "persistence/LocalizationManager.h"

namespace lobby {

// The key itself while no language is loaded.
inline std::string Localized(const std::string& key) {
  const LocalizationManager* localization = LocalizationManager::Instance();
  return localization != nullptr ? localization->GetLocaleString(key) : key;
}

// `text` with every `placeholder` replaced by `value`.
inline std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  if (placeholder.empty()) return text;
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace lobby
