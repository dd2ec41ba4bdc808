/*
 * Builds the session's locale message; without a LocalizationManager both language codes are
 * empty, and without a device-locale hook the region is, so the caller gets a message rather than
 * a failure.
 */
#include "persistence/LocaleInfoUtil.h"

#include <cctype>
#include <string>

#include "persistence/LocalizationManager.h"

protocol::locale_info LocaleInfoUtil::GetLocaleInfo() {
  protocol::locale_info info;
  LocalizationManager* manager = LocalizationManager::Instance();
  const std::string lang = manager != nullptr ? manager->CurrentLangId() : std::string();
  info.set_language_code(lang);
  const auto& deviceLocale = LocalizationManager::hooks().deviceLocale;
  info.set_region_code(deviceLocale ? deviceLocale() : std::string());
  std::string lower = lang;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  info.set_game_language_code(lower);
  return info;
}
