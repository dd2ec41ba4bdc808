/*
 * Turns numbers and texts into date-times by adding an amount to a fixed UTC reference or by
 * handing the text to the platform's date parser. Loosely typed input tries the date parser first
 * and only then counts as a number, whose size picks the unit. Results are built in UTC, and the
 * switch to local time is the last step on each path.
 */
#include "core/DateTimeBuilder.h"

#include <charconv>
#include <cmath>

#include "core/qrt/Json.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::DateTimeStyles;

DateTime DateTimeBuilder::UNIX_TIMESTAMP_REFERENCE() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }
DateTime DateTimeBuilder::SPREADSHEET_TIMESTAMP_REFERENCE() { return DateTime(1899, 12, 30, 0, 0, 0, DateTimeKind::Utc); }

namespace {
DateTime MaybeLocal(DateTime value, bool toLocalTime) { return toLocalTime ? value.ToLocalTime() : value; }
}  // namespace

DateTime DateTimeBuilder::FromUnixTimestamp(double unixTimestamp, bool toLocalTime) {
  return MaybeLocal(UNIX_TIMESTAMP_REFERENCE().AddSeconds(unixTimestamp), toLocalTime);
}

DateTime DateTimeBuilder::FromMillisecondTimestamp(double millisecondTimestamp, bool toLocalTime) {
  return MaybeLocal(UNIX_TIMESTAMP_REFERENCE().AddMilliseconds(millisecondTimestamp), toLocalTime);
}

DateTime DateTimeBuilder::FromSpreadsheetTimestamp(double spreadsheetTimestamp, bool toLocalTime) {
  return MaybeLocal(SPREADSHEET_TIMESTAMP_REFERENCE().AddDays(spreadsheetTimestamp), toLocalTime);
}

std::optional<DateTime> DateTimeBuilder::FromString(const std::string& dateTimeString, DefaultTimezone defaultTimezone,
                                                    bool toLocalTime) {
  // The assumed zone matters only for texts that name none. Adjusting to UTC gives MaybeLocal the
  // same starting point for both defaults.
  const DateTimeStyles styles =
      DateTimeStyles::AdjustToUniversal |
      (defaultTimezone == DefaultTimezone::Utc ? DateTimeStyles::AssumeUniversal : DateTimeStyles::AssumeLocal);
  std::optional<DateTime> parsed = DateTime::TryParse(dateTimeString, styles);
  if (!parsed) return std::nullopt;
  return MaybeLocal(*parsed, toLocalTime);
}

std::optional<double> DateTimeBuilder::ParseNumber(const std::string& text) {
  // Any number style: white space, sign, thousands marks, exponent.
  std::string cleaned;
  for (char c : text) {
    // Commas are dropped wherever they stand, so "1,709" reads as 1709 and "1,5" as 15, not one
    // and a half.
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') continue;
    cleaned.push_back(c);
  }
  std::string_view view = cleaned;
  // from_chars accepts a leading minus but no plus.
  if (!view.empty() && view[0] == '+') view.remove_prefix(1);
  if (view.empty()) return std::nullopt;
  double value = 0.0;
  auto res = std::from_chars(view.data(), view.data() + view.size(), value);
  // The whole text must be used up: "12abc" stops after 12 and is refused, as is a value out of
  // double's range.
  if (res.ec != std::errc() || res.ptr != view.data() + view.size()) return std::nullopt;
  return value;
}

DateTime DateTimeBuilder::FromNumber(double number, bool toLocalTime) {
  // For example, 45358.5 is read as days and 1709812800 as seconds; both give 2024-03-07 12:00
  // UTC.
  if (number < 200000.0) return FromSpreadsheetTimestamp(number, toLocalTime);
  if (number < 4000000000.0) return FromUnixTimestamp(number, toLocalTime);
  return FromMillisecondTimestamp(number, toLocalTime);
}

std::optional<DateTime> DateTimeBuilder::FromObject(const std::string& source, DefaultTimezone defaultTimezone,
                                                    bool toLocalTime) {
  if (std::optional<DateTime> date = FromString(source, defaultTimezone, toLocalTime)) return date;
  std::optional<double> number = ParseNumber(source);
  // Written as a negated comparison so that NaN, which from_chars can parse, is refused along with
  // negatives.
  if (!number || !(*number >= 0.0)) return std::nullopt;
  return FromNumber(*number, toLocalTime);
}

std::optional<DateTime> DateTimeBuilder::FromObject(double source, DefaultTimezone defaultTimezone, bool toLocalTime) {
  return FromObject(QRT::JSON::Json::FormatDouble(source), defaultTimezone, toLocalTime);
}
