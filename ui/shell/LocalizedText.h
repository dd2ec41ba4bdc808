#pragma once
// The player's text for a language key; the key itself while no language is
// loaded, so a missing file never leaves a label blank.

#include <string>

#include "persistence/LocalizationManager.h"

namespace UIDynamic {

inline std::string LocalizedText(const std::string& key) { return LocalizationManager::Localized(key); }

}  // namespace UIDynamic
