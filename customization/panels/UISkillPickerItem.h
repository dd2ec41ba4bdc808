#pragma once
// The reward picker's stat cell: the stat's icon, title, level and cards from
// its manager, in the stat's colour.

#include "customization/panels/UICardPickerItem.h"

class UISkillPickerItem : public UICardPickerItem {
 public:
  // ---- template data ----
  engine::Ref<engine::GameObject> state;
  engine::Ref<engine::ui::Image> titleBG;

  std::string GetWantedNextPage() const override { return "skills"; }
  int32_t GetWantedNextItem() const override { return -1; }
  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void Redraw() override;
  // The info button: the single-stat popup of the cell's stat.
  void Signal_OnInfoStatRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  PickerProductType Kind() const override { return PickerProductType::skill; }
  bool AtMax() const override;
};
