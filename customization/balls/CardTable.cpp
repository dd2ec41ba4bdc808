/*
 * Converts between card counts and levels by clamped lookups, so an index outside a filled table
 * reads its nearest entry.
 */
#include "customization/balls/CardTable.h"

#include <algorithm>
#include <numeric>

#include "engine/Debug.h"

namespace CardTable {

int32_t Clamp(int32_t index, size_t n) {
  if (n == 0) return 0;
  return std::clamp<int32_t>(index, 0, static_cast<int32_t>(n) - 1);
}

int32_t At(const std::vector<int32_t>& table, int32_t index) {
  return table.empty() ? 0 : table[static_cast<size_t>(Clamp(index, table.size()))];
}

// Stops at the first entry not reached, so the table must ascend.
int32_t LevelFromQuantity(const std::vector<int32_t>& table, int32_t quantity) {
  int32_t i = 0;
  while (static_cast<size_t>(i) < table.size() && quantity >= table[static_cast<size_t>(i)]) ++i;
  return i;
}

// With {1, 5, 12}, level 1 gives 5 - 1 = 4, and level 0 gives the first entry, 1, with nothing to
// subtract.
int32_t QuantityForLevel(const std::vector<int32_t>& table, int32_t level, const std::string& logTag) {
  const bool inside = level < static_cast<int32_t>(table.size());
  if (!inside) engine::Debug::LogError(logTag + " Skill Is MAXIMIZED");
  const int32_t a = inside ? At(table, level) : -1;
  if (level < 1) return a;
  return a - At(table, level - 1);
}

int32_t Sum(const std::vector<int32_t>& table) { return std::accumulate(table.begin(), table.end(), 0); }

}  // namespace CardTable
