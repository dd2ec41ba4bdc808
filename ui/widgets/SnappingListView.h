#pragma once
// A recycling list that ListViewSnap can line up: the snap interface answered
// by the list itself, gliding to the middle of the screenful that starts at
// the asked item.

#include <cstdint>

#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

class SnappingListView : public engine::ui::RecyclingListView, public IListSnap {
 public:
  // The row a snap to `itemIndex` glides to: the middle of the screenful
  // starting there, never past the last row.
  static int32_t SnapTarget(int32_t itemIndex, int32_t visibleRows, int32_t itemsCount);

  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override;
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t i) override { return GetItemViewsHolder(i); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  int32_t IGetItemsCount() override { return GetItemsCount(); }
  bool IGetIsDragging() override { return isDragging(); }
};
