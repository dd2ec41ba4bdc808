/*
 * Turns clock ticks into Unix seconds and tests doubles for a fractional part.
 */
#include "services/UnixTimeStampUtil.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vel_ServicesUtils {

double UnixTimeStampUtil::ConvertToSeconds(const platform::DateTime& dateTime) {
  const int64_t ticks = dateTime.Ticks() - platform::DateTime::UnixEpochTicks;
  return static_cast<double>(ticks) / static_cast<double>(platform::TimeSpan::TicksPerSecond);
}

int64_t UnixTimeStampUtil::ConvertToLongSeconds(const platform::DateTime& dateTime) {
  const double seconds = ConvertToSeconds(dateTime);
  double rounded = std::floor(seconds);
  const double rest = seconds - rounded;
  // 2.5 stays 2, 3.5 becomes 4, and -1.5 has floor -2 and stays there.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  // The upper bound is excluded because 2^63 itself does not fit int64_t.
  if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) {
    throw std::overflow_error("seconds out of range");
  }
  return static_cast<int64_t>(rounded);
}

bool DoubleExtensions::IsEven(double num) {
  // 3.0 leaves 0 and passes; 2.5 leaves 0.5 and fails.
  return std::fabs(std::fmod(num, 1.0)) < 100.0 * std::numeric_limits<double>::denorm_min();
}

}  // namespace Vel_ServicesUtils
