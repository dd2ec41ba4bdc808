/*
 * Keeps a row's picks in selectedIds and their number in currentCount, changing both together.
 * False means the row does not offer the id or, from the plain select, that the row is already
 * full.
 */
#include "rewards/picker/FilterData.h"

bool FilterData::SelectItem(int32_t id, int32_t& deselectedId) {
  if (!Holds(ids, id)) return false;
  // A cap of 0 or less passes the first test even with no picks, so the empty check guards
  // front().
  if (currentCount >= maxCount && !selectedIds.empty()) {
    deselectedId = selectedIds.front();
    selectedIds.erase(selectedIds.begin());
    --currentCount;
  }
  // A row allowing no pick holds none of its own.
  if (maxCount < 1) return true;
  selectedIds.push_back(id);
  ++currentCount;
  return true;
}

bool FilterData::SelectItem(int32_t id) {
  if (currentCount >= maxCount || !Holds(ids, id)) return false;
  selectedIds.push_back(id);
  ++currentCount;
  return true;
}

bool FilterData::DeselectItem(int32_t id) {
  if (!Holds(ids, id)) return false;
  auto at = std::find(selectedIds.begin(), selectedIds.end(), id);
  if (at != selectedIds.end()) {
    selectedIds.erase(at);
    --currentCount;
  }
  return true;
}

bool FilterData::TryGetMultiplyValue(int32_t id, int32_t& value) const {
  if (!Holds(ids, id)) return false;
  value = xValue;
  return true;
}
