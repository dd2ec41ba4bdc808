#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace Vel_ServicesUtils {

class UnixTimeStampUtil {
 public:
  // Seconds since 1970-01-01 00:00 of the raw clock reading; the kind is not
  // looked at, so a local time gives its wall-clock seconds.
  static double ConvertToSeconds(const platform::DateTime& dateTime);
  // Rounded to the nearest second, a half to the even neighbour.
  static int64_t ConvertToLongSeconds(const platform::DateTime& dateTime);
};

class DoubleExtensions {
 public:
  // True for every whole number, odd ones too (tells whole prices from cents).
  static bool IsEven(double num);
};

}  // namespace Vel_ServicesUtils
