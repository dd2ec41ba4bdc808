/*
 * Converts between date-times and seconds since the Unix epoch. Both directions work from
 * Reference() in UTC: one converts to UTC first and then subtracts, the other adds first and
 * converts to local time at the end if asked. Now passes a UTC time to the first, so no conversion
 * is needed there.
 */
#include "core/UnixTimeHelper.h"

#include <string>

#include "engine/Debug.h"

namespace Quillon::Core {

namespace {
std::string KindName(platform::DateTimeKind kind) {
  switch (kind) {
    case platform::DateTimeKind::Unspecified:
      return "Unspecified";
    case platform::DateTimeKind::Utc:
      return "Utc";
    case platform::DateTimeKind::Local:
      return "Local";
  }
  // A value outside the enum is shown as its number.
  return std::to_string(static_cast<int32_t>(kind));
}
}  // namespace

double UnixTimeHelper::Now() { return ToUnixTimestamp(platform::DateTime::UtcNow()); }

double UnixTimeHelper::ToUnixTimestamp(const platform::DateTime& dateTime) {
  platform::DateTime utc = dateTime;
  if (dateTime.Kind() != platform::DateTimeKind::Utc) {
    if (dateTime.Kind() != platform::DateTimeKind::Local) {
      engine::Debug::LogWarning("Possible wrong conversion to Unix Timestamp due to unknown DateTimeKind: " +
                                KindName(dateTime.Kind()));
    }
    utc = dateTime.ToUniversalTime();
  }
  // Times before the epoch give negative values: one minute earlier is -60.
  return (utc - Reference()).TotalSeconds();
}

platform::DateTime UnixTimeHelper::ToDateTime(double unixTimestamp, platform::DateTimeKind kind) {
  const platform::DateTime t = Reference().AddSeconds(unixTimestamp);
  switch (kind) {
    case platform::DateTimeKind::Unspecified:
    case platform::DateTimeKind::Utc:
      return t;
    case platform::DateTimeKind::Local:
      return t.ToLocalTime();
  }
  // Reached for a value outside the enum, as the named kinds have all returned.
  engine::Debug::LogWarning("Possible wrong conversion from Unix Timestamp due to unknown DateTimeKind: " +
                            KindName(kind));
  return t;
}

}  // namespace Quillon::Core
