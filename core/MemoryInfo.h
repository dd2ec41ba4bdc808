#pragma once
// Sorts the device by its memory size into three categories.

#include <cstdint>
#include <optional>

class MemoryInfo {
 public:
  enum class RamCategory : int32_t { Small = 0, Standard = 1, High = 2 };

  // Megabytes. The small bound may be replaced by the server's properties.
  static inline int32_t SMALL_RAM_BOUND = 1060;
  static constexpr int32_t HIGH_RAM_BOUND = 3600;

  static RamCategory GetDeviceRamCategory();
  static RamCategory CategoryFor(int32_t systemMemoryMegabytes);
  // Megabytes the game has allocated and not yet freed.
  static double GetUsedRam();
  // Emulating a category is a tool of test builds; here it does nothing.
  static void EmulateRamCategory(bool emulate, RamCategory desiredCategory);
  static std::optional<RamCategory> GetEmulatedRamCategory();
};
