#pragma once

#include "platform/DateTime.h"

class DateTimeExtensions {
 public:
  // Seconds since 1970-01-01 UTC, with fraction; an unspecified kind counts as local.
  static double ToUnixTimestamp(const platform::DateTime& dateTime);
};
