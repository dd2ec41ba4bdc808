#include "core/MemoryInfo.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define FREEKICK_ASAN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FREEKICK_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(FREEKICK_ASAN_ALLOCATOR)
// From the sanitizer's run-time library; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/Engine.h"
#include "engine/SystemInfo.h"

namespace {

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

double MemoryInfo::GetUsedRam() {
#if defined(FREEKICK_ASAN_ALLOCATOR)
  // The sanitizer's allocator replaces the C library's and keeps its own count.
  const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  // Heap blocks in use plus the large blocks mapped on their own.
  const double bytes = static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
#endif
  return bytes / 1024.0 / 1024.0;
}

void MemoryInfo::EmulateRamCategory(bool emulate, RamCategory desiredCategory) {
  (void)emulate;
  (void)desiredCategory;
}

std::optional<MemoryInfo::RamCategory> MemoryInfo::GetEmulatedRamCategory() { return std::nullopt; }
