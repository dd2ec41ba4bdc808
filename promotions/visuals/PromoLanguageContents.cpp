/*
 * Reads the current language once per call to Show and compares it with the objects' names; the
 * texts go their own way through Localize, which needs no language id from here.
 */
#include "promotions/visuals/PromoLanguageContents.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "persistence/LocalizationManager.h"

namespace PromoLanguageContents {

std::string LanguageId() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (localization == nullptr) return {};
  std::string id = localization->CurrentLangId();
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // An id like "pt-br" becomes "pt" when it is not defined. An empty id, as when no language is
  // set, stays empty, since substr(0, 2) accepts a shorter string.
  if (!localization->LanguageIsDefined(id, true)) id = id.substr(0, 2);
  return id;
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& contents) {
  // With an empty id only an object with an empty name is shown.
  const std::string id = LanguageId();
  for (const auto& content : contents)
    if (content) content->SetActive(id.starts_with(content->name()));
}

void Localize(const std::vector<TextToTranslate>& texts) {
  for (const auto& text : texts) text.Localize();
}

}  // namespace PromoLanguageContents
