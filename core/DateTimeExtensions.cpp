/*
 * Converts to UTC before subtracting the epoch, so local values count elapsed seconds.
 */
#include "core/DateTimeExtensions.h"

double DateTimeExtensions::ToUnixTimestamp(const platform::DateTime& dateTime) {
  return (dateTime.ToUniversalTime() - platform::DateTime::UnixEpoch()).TotalSeconds();
}
