#pragma once
// The manager of a carousel of offers: it switches the view on screen from a
// side and takes the whole carousel away.

#include <any>
#include <cstdint>

#include "promotions/engine/PromotionComponent.h"

namespace Quillon::PromoSystem {

enum class DisplayDirection : int32_t { FromTop = 0, FromBottom = 10, FromLeft = 20, FromRight = 30 };

class IPromotionCyclicTableComponentManager : public IPromotionComponentManager {
 public:
  // A carousel places its views through SwitchDisplay.
  bool ShowDisplay(const std::any&) override { return false; }
  void RemoveDisplay(bool) override {}
  virtual bool SwitchDisplay(const std::any& holder, DisplayDirection direction) = 0;
  virtual void RemoveTable() = 0;
  virtual void OnNextOfferButtonClick() {}
  virtual void OnPreviousOfferButtonClick() {}
};

}  // namespace Quillon::PromoSystem
