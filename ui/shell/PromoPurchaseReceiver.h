#pragma once
// A page or popup that sets its sections up again once the feedback of a bought
// pack is collected. The pack feedback reaches the front popup and the active
// page through this, so a renamed handler fails to build instead of going
// unheard.

class PromoPurchaseReceiver {
 public:
  virtual ~PromoPurchaseReceiver() = default;
  virtual void UpdateOnPromoPurchase() = 0;
};
