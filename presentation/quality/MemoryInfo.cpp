/*
 * Sorts a memory size in megabytes into three categories, with SMALL_RAM_BOUND itself still Small
 * and HIGH_RAM_BOUND already High.
 */
#include "presentation/quality/MemoryInfo.h"

#include "engine/Engine.h"
#include "engine/SystemInfo.h"

namespace {

// The small bound can be changed at run time, so an engine reset restores it.
const bool kResetRegistered = (engine::OnEngineReset([] { MemoryInfo::SMALL_RAM_BOUND = 1060; }), true);

}  // namespace

MemoryInfo::RamCategory MemoryInfo::CategoryFor(int32_t megabytes) {
  if (megabytes <= SMALL_RAM_BOUND) return RamCategory::Small;
  if (megabytes < HIGH_RAM_BOUND) return RamCategory::Standard;
  return RamCategory::High;
}

MemoryInfo::RamCategory MemoryInfo::GetDeviceRamCategory() {
  (void)kResetRegistered;
  return CategoryFor(engine::SystemInfo::systemMemorySize());
}
