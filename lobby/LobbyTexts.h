#pragma once
// Localized texts for the lobby's own widgets.

#include <string>

#include "core/TextPlaceholders.h"
#include "persistence/LocalizationManager.h"

namespace lobby {

// The key itself while no language is loaded.
inline std::string Localized(const std::string& key) { return LocalizationManager::Localized(key); }

using Quillon::Core::ReplacedAll;

}  // namespace lobby
