/*
 * Turns a snap request into a smooth scroll to the row SnapTarget picks.
 */
#include "ui/widgets/SnappingListView.h"

#include <algorithm>

int32_t SnappingListView::SnapTarget(int32_t itemIndex, int32_t visibleRows, int32_t itemsCount) {
  const int32_t target = itemIndex + visibleRows / 2 + visibleRows % 2 - 1;
  // With no items the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; hence the inner max.
  return std::clamp(target, 0, std::max(0, itemsCount - 1));
}

void SnappingListView::ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) {
  SmoothScrollTo(SnapTarget(itemIndex, VisibleItemsCount(), GetItemsCount()), duration, offsetFromStart, 0.5f);
}
