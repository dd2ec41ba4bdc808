#pragma once
// Date-times from Unix seconds or milliseconds, spreadsheet day numbers,
// texts and loosely typed values (the dates of the downloaded configuration,
// the server clock).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/DateTime.h"

class DateTimeBuilder {
 public:
  // How a text without zone information is read.
  enum class DefaultTimezone : int32_t { Utc = 0, Local = 1 };

  static platform::DateTime UNIX_TIMESTAMP_REFERENCE();
  // Day 0 of spreadsheet day numbers.
  static platform::DateTime SPREADSHEET_TIMESTAMP_REFERENCE();

  // The reference plus the amount (UTC), converted to local time when asked.
  // Values outside the calendar throw std::out_of_range (or overflow_error).
  static platform::DateTime FromUnixTimestamp(double unixTimestamp, bool toLocalTime);
  static platform::DateTime FromMillisecondTimestamp(double millisecondTimestamp, bool toLocalTime);
  static platform::DateTime FromSpreadsheetTimestamp(double spreadsheetTimestamp, bool toLocalTime);

  // The invariant culture's date parser, adjusted to UTC; empty when the text
  // is no date.
  static std::optional<platform::DateTime> FromString(const std::string& dateTimeString, DefaultTimezone defaultTimezone,
                                                      bool toLocalTime);
  // A date text, else a number read by its size: below 200000 spreadsheet
  // days, below 4000000000 Unix seconds, else Unix milliseconds. Empty for
  // anything else and for negative numbers.
  static std::optional<platform::DateTime> FromObject(const std::string& source, DefaultTimezone defaultTimezone,
                                                      bool toLocalTime);
  static std::optional<platform::DateTime> FromObject(double source, DefaultTimezone defaultTimezone, bool toLocalTime);
  // A number read by its size, as above (the configuration's dates too);
  // throws std::out_of_range outside the calendar.
  static platform::DateTime FromNumber(double number, bool toLocalTime);

 private:
  static std::optional<double> ParseNumber(const std::string& text);
};
