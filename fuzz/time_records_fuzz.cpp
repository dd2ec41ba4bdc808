// A table of time records as the device store hands it back (the store's
// file can hold anything): it loads as whole-second records or as nothing,
// and what it saves back reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzHarness.h"
#include "social/gifts/TimeRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  const std::string text(fuzz::AsText(data, size));
  engine::PlayerPrefs::SetString("time_records_gifts_cooldowns", text);
  TimeRecords records("gifts_cooldowns");
  const auto loaded = records.Records();
  records.PersistRecords();
  TimeRecords again("gifts_cooldowns");
  if (again.Records() != loaded) fuzz::Fail("a saved table reads back differently");
  if (loaded.empty() && engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"))
    fuzz::Fail("an empty table stayed stored");
  return 0;
}
