#pragma once
// Reading a cumulative card table: entry i is the total card count at which
// level i + 1 is reached. Balls and stats share these rules.

#include <cstdint>
#include <string>
#include <vector>

namespace CardTable {

// Clamps an index into a table of n entries (0 for an empty table).
int32_t Clamp(int32_t index, size_t n);
// The entry at the clamped index; 0 for an empty table.
int32_t At(const std::vector<int32_t>& table, int32_t index);
// The number of leading entries the count has reached.
int32_t LevelFromQuantity(const std::vector<int32_t>& table, int32_t quantity);
// The cards between the asked level's threshold and the one below it; -1 past
// the table (logged with the tag).
int32_t QuantityForLevel(const std::vector<int32_t>& table, int32_t level, const std::string& logTag);
int32_t Sum(const std::vector<int32_t>& table);

}  // namespace CardTable
