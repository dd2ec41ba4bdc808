#pragma once
// The shop popup (bought from a page's shop button). So far only what the
// game controller tells it: that the player lacks coins or cash. Marks its
// popup object, as UIShopScrollerPage marks the shop page.

#include <cstdint>

#include "engine/Behaviour.h"

class UIShopPopup : public engine::MonoBehaviour {
 public:
  // BagData::BagCategory of the bag shown: common 0, premium 1, vip 2.
  static inline int32_t SelectedBagCategory = 0;
  // From the tap on a real-money pack until its feedback: a challenge notice ignores "accept" meanwhile.
  static inline bool buyingObject = false;
  // Opened from the main page's mini-games panel.
  static inline bool fromMinigamesMenu = false;

  // 0 while the popup is at its start; other values are its inner steps.
  int32_t currentState = 0;

  virtual void OnNotEnoughSoftCurrency() {}
  virtual void OnNotEnoughHardCurrency() {}

  void Fields(engine::FieldVisitor& visitor) override;
};
