// A language file ("<id>_text.json", from the configuration download) as the
// localization's parse thread reads it, and its texts as the game looks them up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "persistence/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText(data, size));
  std::optional<LocalizationManager::StringMap> table = LocalizationManager::ParseLanguageText(text);
  if (!table) return 0;
  for (const auto& [key, value] : *table) {
    if (key.empty() || value.empty()) fuzz::Fail("an empty key or text was kept: '" + key + "'");
  }
  return 0;
}
