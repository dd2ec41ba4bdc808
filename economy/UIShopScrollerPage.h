#pragma once
// The shop page. The shop opens as a popup; this component marks it.

#include <string>

#include "engine/Behaviour.h"

class UIShopScrollerPage : public engine::MonoBehaviour {
 public:
  // Where the next opening of the shop starts: "Coins" or "Cash".
  static inline std::string areaToBeShownAtStartup;
  static inline bool shopOpenedFromFooter = false;

  // The shop's own reactions come with the shop pages.
  virtual void OnBagBought() {}
  void RefreshItems() {}
  // Scrolls the shop scroller to an area ("Coins", "Cash") in `seconds`.
  virtual void AnimateShopScrollerTo(const std::string& /*area*/, float /*seconds*/) {}
};
