#include "config/records/SpecialEventDescription.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

namespace special_event_description_test {

// A computer opponent may show a timed event's cup only once the event has run
// for its configured hours; an event without a start never qualifies.
TEST(TimedEventVisibility, AnEventIsVisibleOnlyAfterItsHoursPastTheStart) {
  const platform::DateTime start = platform::DateTime::FromUnixTimeMilliseconds(1'800'000'000'000);
  struct Case {
    const char* what;
    std::optional<platform::DateTime> startDate;
    int32_t hours;
    platform::DateTime now;
    bool visible;
  } cases[] = {
      {"no start date", std::nullopt, 12, start.AddDays(30), false},
      {"before the start", start, 12, start.AddHours(-1), false},
      {"at the end of its hours", start, 12, start.AddHours(12), false},
      {"just after them", start, 12, start.AddHours(12).AddMilliseconds(1), true},
      {"no hours: from the start on", start, 0, start.AddMilliseconds(1), true},
      {"hours before the start", start, -24, start.AddHours(-23), true},
      {"hours past every date", start, INT32_MAX, platform::DateTime::MaxValue(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimedSpecialEventDescription event;
    event.startDate = c.startDate;
    event.hoursBeforeBotCanDisplayCup = c.hours;
    EXPECT_EQ(event.HasStartingTimeDefined(), c.startDate.has_value());
    EXPECT_EQ(event.HasBeenVisibleForUsers(c.now), c.visible);
  }
}

}  // namespace special_event_description_test
