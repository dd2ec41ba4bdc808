// The language table.
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

void ConfigurationManager::ParseLanguages() {
  std::vector<LanguageData> languages;
  const ConfigList* rows = GetSheetData("languageList");
  if (rows == nullptr) {
    // The panel then offers the device's language only.
    engine::Debug::LogWarning("ConfigurationManager: no languageList sheet; no languages offered");
    languages_.clear();
    return;
  }
  config_sheets::ForEachRow("languageList", *rows, [&](const ConfigRow& row) {
    LanguageData language;
    language.id = config_sheets::RequiredText(*this, row, "id");
    language.countryCode = config_sheets::TextOr(*this, row, "countryCode", "");
    language.languageName = config_sheets::TextOr(*this, row, "languageName", language.id);
    language.languageIcon = config_sheets::TextOr(*this, row, "languageIcon", "");
    languages.push_back(std::move(language));
  });
  languages_ = std::move(languages);
}

std::string ConfigurationManager::GetLanguageData(const std::string& id, const std::string& field) const {
  for (const LanguageData& language : languages_) {
    if (language.id != id) continue;
    if (field == "languageName") return language.languageName;
    if (field == "languageIcon") return language.languageIcon;
    if (field == "countryCode") return language.countryCode;
    break;
  }
  engine::Debug::LogWarning("ConfigurationManager: no language data '" + field + "' for '" + id + "'");
  return {};
}
