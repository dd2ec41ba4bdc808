#pragma once
// The reward picker's ball cell, in its least form: the ball's name, the
// cards a pick grants, the picked mark, and the tap. The card art of the
// balls panel comes with that panel.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "rewards/bags/UIGenericItem.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIBallPickerItem : public UIGenericItem {
 public:
  engine::Ref<engine::ui::Text> tfName;
  engine::Ref<engine::ui::Text> tfAmount;
  engine::Ref<engine::GameObject> selectedFeedback;

  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void SetSelectFeedback(bool val) override;
  std::string GetWantedNextPage() const override { return "balls"; }
  int32_t GetWantedNextItem() const override { return itemId; }
  void RefreshBundleData() override {}
  void Signal_OnItemClicked() { TriggerItemClicked(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
