// The record of scheduled reminders as the shared store hands it back (the
// store's file can hold anything): it reads whole or empty, and what it reads
// is written back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "services/notifications/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  std::string user = "stale";
  std::vector<LocalNotificationsPersistence::Notification> list{{"stale", 1}};
  const bool read = LocalNotificationsPersistence::FromJson(text, user, list);
  if (!read && (!list.empty() || !user.empty())) fuzz::Fail("an unreadable record left entries behind");
  if (read) {
    std::string again;
    std::vector<LocalNotificationsPersistence::Notification> back;
    if (!LocalNotificationsPersistence::FromJson(LocalNotificationsPersistence::ToJson(user, list), again, back) ||
        again != user || back != list)
      fuzz::Fail("a record read does not read back the same once written");
  }
  return 0;
}
