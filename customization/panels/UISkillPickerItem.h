#pragma once
// The reward picker's stat cell, in its least form: the stat's name, the
// cards a pick grants, the picked mark, and the tap. The stat card art of
// the stats panel comes with that panel.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rewards/bags/UIGenericItem.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UISkillPickerItem : public UIGenericItem {
 public:
  engine::Ref<engine::ui::Text> tfName;
  engine::Ref<engine::ui::Text> tfAmount;
  engine::Ref<engine::GameObject> selectedFeedback;

  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void SetSelectFeedback(bool val) override;
  std::string GetWantedNextPage() const override { return "skills"; }
  int32_t GetWantedNextItem() const override { return -1; }
  void RefreshBundleData() override {}
  void Signal_OnItemClicked() { TriggerItemClicked(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
