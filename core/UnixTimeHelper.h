#pragma once
// Unix time with explicit handling of the date-time kind.

#include "platform/DateTime.h"

namespace Quillon::Core {

class UnixTimeHelper {
 public:
  static platform::DateTime Reference() { return platform::DateTime::UnixEpoch(); }

  static double Now();
  // UTC as it is, local converted; any other kind is taken as local after a warning.
  static double ToUnixTimestamp(const platform::DateTime& dateTime);
  // Unspecified and UTC give the UTC value, local converts; another kind
  // value gives UTC after a warning.
  static platform::DateTime ToDateTime(double unixTimestamp, platform::DateTimeKind kind);
};

}  // namespace Quillon::Core
