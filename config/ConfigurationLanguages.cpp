// The language table and the credits.
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using config_sheets::RowError;

namespace {

// Offered when the configuration has no language table.
const std::vector<ConfigurationManager::LanguageData>& BuiltInLanguages() {
  static const std::vector<ConfigurationManager::LanguageData> languages = {
      {"en", "en", "English", "UK"},   {"de", "de", "Deutsch", "DE"},  {"es", "es", "Español", "ES"},
      {"fr", "fr", "Français", "FR"},  {"it", "it", "Italiano", "IT"}, {"pt", "pt", "Português", "PT"},
      {"ru", "ru", "Русский", "RU"},   {"tr", "tr", "Türkçe", "TR"},
  };
  return languages;
}

}  // namespace

// The built-in list stands in only when there is no table; a table without rows leaves no
// languages at all.
void ConfigurationManager::ParseLanguages() {
  const ConfigList* rows = GetSheetData("languageList");
  if (rows == nullptr) {
    languages_ = BuiltInLanguages();
    return;
  }
  // Rows collect here and reach languages_ after the last one, so an exception leaving the loop
  // keeps the former languages.
  std::vector<LanguageData> languages;
  config_sheets::ForEachRowStrict("languageList", *rows, [&](const ConfigRow& row) {
    LanguageData language;
    language.id = config_sheets::RequiredText(*this, row, "id");
    if (language.id == NONE_TEXT) throw RowError("id", "a language needs an id");
    // GetLanguageData stops at the first match, so a second entry with the same id could never be
    // reached.
    for (const LanguageData& known : languages)
      if (known.id == language.id) throw RowError("id", "language '" + language.id + "' is already defined");
    language.countryCode = config_sheets::TextOr(*this, row, "countryCode");
    language.languageName = config_sheets::TextOr(*this, row, "languageName");
    language.languageIcon = config_sheets::TextOr(*this, row, "languageIcon");
    languages.push_back(std::move(language));
  });
  languages_ = std::move(languages);
}

// An unknown id gives an empty text, whatever the field; an unknown field throws once the language
// is found.
std::string ConfigurationManager::GetLanguageData(const std::string& id, const std::string& field) const {
  for (const LanguageData& language : languages_) {
    if (language.id != id) continue;
    if (field == "languageName") return language.languageName;
    if (field == "languageIcon") return language.languageIcon;
    if (field == "countryCode") return language.countryCode;
    throw ConfigurationFormatError("a language has no entry '" + field + "'");
  }
  return {};
}

// The last row wins, as each pass overwrites the one before. Without a sheet an empty row remains;
// a last entry that is not an object leaves nullopt, which GetCredits answers with an empty text.
void ConfigurationManager::ParseCredits() {
  creditsDictionary = ConfigRow();
  const ConfigList* rows = GetSheetData("credits");
  if (rows == nullptr) return;
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    creditsDictionary = row != nullptr ? std::optional<ConfigRow>(*row) : std::nullopt;
  }
}

// NONE_TEXT comes back as an empty text, but a value of another type, such as a number, throws.
std::string ConfigurationManager::GetCredits(const std::string& id) const {
  if (!creditsDictionary) return {};
  const ConfigValue& value = ExtractValue(id, *creditsDictionary);
  const std::string* text = value.AsString();
  if (text == nullptr) throw ConfigurationFormatError("credits entry '" + id + "' is not a text");
  return *text == NONE_TEXT ? std::string() : *text;
}
