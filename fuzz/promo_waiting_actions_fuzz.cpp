// The stored list of offer actions that wait for the game's outcome, as the
// promotion engine reads it back at start. It is refused with
// StoredRecordError or read; what is read is written again, and that text
// must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/PromoXml.h"

using namespace Quillon::PromoSystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string document(fuzz::AsText(data, size));
  std::vector<ActionConfig> read;
  try {
    read = ActionManager::ReadWaitingActions(document);
  } catch (const StoredRecordError&) {
    return 0;
  }
  const std::string written = ActionManager::WriteWaitingActions(read);
  std::vector<ActionConfig> again;
  try {
    again = ActionManager::ReadWaitingActions(written);
  } catch (const StoredRecordError& error) {
    fuzz::Fail(std::string("a written list does not read back: ") + error.what());
  }
  if (ActionManager::WriteWaitingActions(again) != written) fuzz::Fail("a written list reads back otherwise");
  return 0;
}
