#pragma once
// The reward picker's stat cell: the stat's level and cards from its manager.

#include "customization/panels/UICardPickerItem.h"

class UISkillPickerItem : public UICardPickerItem {
 public:
  std::string GetWantedNextPage() const override { return "skills"; }
  int32_t GetWantedNextItem() const override { return -1; }
  void Redraw() override;

 protected:
  PickerProductType Kind() const override { return PickerProductType::skill; }
  bool AtMax() const override;
};
