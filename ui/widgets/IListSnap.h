#pragma once
// What a recycling list's adapter offers ListViewSnap so that it can line an
// item up with the start of the view after a fling.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/RecyclingView.h"

class IListSnap {
 public:
  virtual ~IListSnap() = default;
  // A smooth scroll placing the item (its own start) at offsetFromStart of the
  // view (0 = its start); a running scroll is not overridden.
  virtual void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) = 0;
  virtual void ICancelAnimations() = 0;
  // The holder at that place among the visible rows (0 = the first).
  virtual engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t itemIndex) = 0;
  virtual engine::Vector2 IGetCurrentVelocity() = 0;
  virtual int32_t IGetItemsCount() = 0;
  virtual bool IGetIsDragging() = 0;
};

// A recycling list answering the snap from its own scroll state; each list
// still says how many items it counts.
class SnappingRecyclingListView : public engine::ui::RecyclingListView, public IListSnap {
 public:
  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) override {
    SmoothScrollTo(itemIndex, duration, offsetFromStart, 0.0f);
  }
  void ICancelAnimations() override { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t itemIndex) override { return GetItemViewsHolder(itemIndex); }
  engine::Vector2 IGetCurrentVelocity() override { return velocity(); }
  bool IGetIsDragging() override { return isDragging(); }
};
