#pragma once
// The selection limit of one reward-table row of the reward picker: the
// products the row offers, its picks (oldest first) and how many it allows.

#include <algorithm>
#include <cstdint>
#include <vector>

class FilterData {
 public:
  FilterData(int32_t maxCount, int32_t xValue) : maxCount(maxCount), xValue(xValue) {}

  std::vector<int32_t> ids;
  std::vector<int32_t> selectedIds;
  int32_t maxCount = 0;
  int32_t xValue = 1;
  int32_t currentCount = 0;

  // A full row drops its oldest pick (into `deselectedId`) for the new one.
  bool SelectItem(int32_t id, int32_t& deselectedId);
  bool SelectItem(int32_t id);
  bool DeselectItem(int32_t id);
  bool IsSelected(int32_t id) const { return Holds(selectedIds, id); }
  bool TryGetMultiplyValue(int32_t id, int32_t& value) const;
  void AddId(int32_t id) { ids.push_back(id); }
  void AddIds(const std::vector<int32_t>& more) { ids.insert(ids.end(), more.begin(), more.end()); }

 private:
  static bool Holds(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};
