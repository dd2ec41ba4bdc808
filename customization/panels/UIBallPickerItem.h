#pragma once
// The reward picker's ball cell: the ball's level and cards from its manager.

#include "customization/panels/UICardPickerItem.h"

class UIBallPickerItem : public UICardPickerItem {
 public:
  std::string GetWantedNextPage() const override { return "balls"; }
  int32_t GetWantedNextItem() const override { return itemId; }
  void Redraw() override;

 protected:
  PickerProductType Kind() const override { return PickerProductType::ball; }
  bool AtMax() const override;
};
