// The game's time texts: a span as localized unit texts ("time_day_text"
// and its kind, "$" standing for the number) or, under a day, as a clock.
#include "controller/GameManager.h"

#include <cstdio>

#include "persistence/LocalizationManager.h"

namespace {

// At least two digits: 5 gives "05", while a wider value such as 123 is written in full. The 24
// bytes hold the longest int64_t, 20 characters with its sign, and the terminator.
std::string TwoDigits(int64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
  return buffer;
}

// The key's text with every "$" replaced by the number; the key itself without texts.
std::string Unit(const char* key, const std::string& number) {
  const LocalizationManager* texts = LocalizationManager::Instance();
  std::string text = texts != nullptr ? texts->GetLocaleString(key) : std::string(key);
  // The search goes on behind the inserted number, so the inserted text is never searched again
  // and the loop ends.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + number.size())) {
    text.replace(at, 1, number);
  }
  return text;
}

}  // namespace

// Writes the largest units first and returns once limitAmount of them are out. Each text unit but
// the seconds ends in a space, so a result cut short keeps it, as in "3d ".
std::string GameManager::GetLimitedTimeString(platform::TimeSpan timeSpan, int32_t limitAmount, bool showWeeks,
                                              bool useClockFormatIfOnlyDaytime, bool useSingleCharacterMinute,
                                              bool useSingleCharacterSecond) {
  int64_t days = timeSpan.Days();
  const int64_t hours = timeSpan.Hours();
  const int64_t minutes = timeSpan.Minutes();
  const int64_t seconds = timeSpan.Seconds();
  // Without showWeeks this stays 0 and the days keep the whole count: nine days give "9d", not "1w
  // 2d".
  const int64_t weeks = showWeeks ? days / 7 : 0;
  std::string out;

  if (days == 0 && useClockFormatIfOnlyDaytime) {
    int32_t parts = 0;
    if (hours >= 1) {
      out += TwoDigits(hours);
      ++parts;
      if (limitAmount < 2) return out;
    }
    if (hours >= 1 || minutes >= 1) {
      if (hours >= 1) out += ":";
      out += TwoDigits(minutes);
      // With 1 h 5 min 9 s, parts is 1 here: a limit of 2 stops at "01:05", a limit of 3 goes on
      // to "01:05.09".
      if (parts + 1 >= limitAmount) return out;
      out += ".";
    }
    return out + TwoDigits(seconds);
  }

  int32_t units = 0;
  if (weeks >= 1) {
    out += Unit("time_week_text", std::to_string(weeks)) + " ";
    ++units;
    days -= 7 * weeks;
    if (limitAmount < 2) return out;
  }
  if (days >= 1) {
    out += Unit("time_day_text", std::to_string(days)) + " ";
    if (++units >= limitAmount) return out;
  }
  if (hours >= 1) {
    out += Unit("time_hour_text", std::to_string(hours)) + " ";
    if (++units >= limitAmount) return out;
  }
  if (weeks != 0) return out;
  // Zero minutes are still written after an hour, so two hours and 30 seconds read "2h 00min
  // 30sec" at limit 3.
  if (hours >= 1 || minutes >= 1) {
    out += Unit(useSingleCharacterMinute ? "time_minute_single_text" : "time_minute_text", TwoDigits(minutes)) + " ";
    if (units + 1 >= limitAmount) return out;
  }
  // Seconds appear only under a day, even when the limit has room left.
  if (days != 0) return out;
  return out + Unit(useSingleCharacterSecond ? "time_second_single_text" : "time_second_text", TwoDigits(seconds));
}

std::string GameManager::GetTimeString(platform::TimeSpan timeSpan, bool /*withSeconds*/) {
  int64_t days = timeSpan.Days();
  const int64_t hours = timeSpan.Hours();
  const int64_t minutes = timeSpan.Minutes();
  const int64_t seconds = timeSpan.Seconds();
  const int64_t weeks = days / 7;
  std::string out;
  if (weeks >= 1) {
    out += Unit("time_week_text", std::to_string(weeks)) + " ";
    days -= 7 * weeks;
  }
  // Zero units below a larger one are kept here, unlike in the limited form: seven days give "1w
  // 0d 0h ".
  if (days >= 1 || weeks >= 1) out += Unit("time_day_text", std::to_string(days)) + " ";
  if (hours >= 1 || days >= 1 || weeks >= 1) out += Unit("time_hour_text", std::to_string(hours)) + " ";
  if (weeks == 0 && (hours >= 1 || minutes >= 1)) out += Unit("time_minute_text", TwoDigits(minutes)) + " ";
  if (weeks == 0 && days == 0) out += Unit("time_second_text", TwoDigits(seconds));
  return out;
}
