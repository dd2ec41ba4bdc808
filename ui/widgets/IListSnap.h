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
