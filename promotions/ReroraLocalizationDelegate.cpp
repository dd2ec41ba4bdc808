/*
 * Looks texts up by tag and fills in their "$" placeholders. Two schemes are kept apart:
 * ReplaceString reads the number after "$" to pick a replacement, while the time texts put their
 * one number in place of each "$".
 */
#include "promotions/ReroraLocalizationDelegate.h"

#include "persistence/LocalizationManager.h"


std::string ReroraLocalizationDelegate::GetLocalizedString(const std::string& localizationTag) {
  return LocalizationManager::Localized(localizationTag);
}

std::string ReroraLocalizationDelegate::Replace(const std::string& text, const std::vector<std::string>& replacements) {
  // Also guarantees that replacement 0 exists for the fallback below.
  if (replacements.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c != '$') {
      out.push_back(c);
      ++pos;
      continue;
    }
    size_t end = pos + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // The longest digit prefix that names a replacement as its decimal text
    // ("01" names none, so "$01" is replacement 0 followed by "1").
    size_t used = 0;
    size_t index = 0;
    // Tries the longest number first. With two replacements, "$10" fails as 10, then matches as 1,
    // giving replacement 1 followed by "0".
    for (size_t len = end - pos - 1; len > 0; --len) {
      const std::string digits = text.substr(pos + 1, len);
      if (digits.size() > 1 && digits[0] == '0') continue;
      // Nine digits at most reach stoul, so it cannot overflow and throw; shorter prefixes are
      // still tried.
      if (digits.size() > 9) continue;
      const size_t value = std::stoul(digits);
      if (value < replacements.size()) {
        used = len;
        index = value;
        break;
      }
    }
    // Without a match only the "$" is consumed: with two replacements, "$7" becomes replacement 0
    // followed by "7". Inserted text is not scanned again, so a "$" inside a replacement stays.
    out += replacements[used > 0 ? index : 0];
    pos += 1 + used;
  }
  return out;
}

std::string ReroraLocalizationDelegate::ReplaceString(const std::string& stringToReplace,
                                                      const std::vector<std::string>& replacements) {
  return Replace(stringToReplace, replacements);
}

// Digits after "$" are plain text here: "$0h" with "5" gives "50h".
std::string ReroraLocalizationDelegate::TimeComponent(const char* key, const std::string& number) {
  std::string text = LocalizationManager::Localized(key);
  std::string out;
  for (char c : text) {
    if (c == '$') {
      out += number;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string ReroraLocalizationDelegate::ReplaceTimeStringWeeksComponent(const std::string& number) {
  return TimeComponent("time_week_text", number);
}
std::string ReroraLocalizationDelegate::ReplaceTimeStringDaysComponent(const std::string& number) {
  return TimeComponent("time_day_text", number);
}
std::string ReroraLocalizationDelegate::ReplaceTimeStringHoursComponent(const std::string& number) {
  return TimeComponent("time_hour_text", number);
}
std::string ReroraLocalizationDelegate::ReplaceTimeStringMinutesComponent(const std::string& number) {
  return TimeComponent("time_minute_text", number);
}
std::string ReroraLocalizationDelegate::ReplaceTimeStringSecondsComponent(const std::string& number) {
  return TimeComponent("time_second_text", number);
}
