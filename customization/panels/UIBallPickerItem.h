#pragma once
// The reward picker's ball cell: the ball's level, its cards towards the next
// level and the cards a pick grants; selecting counts the bar up to the count
// after the pick.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "rewards/bags/UIGenericItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIBallPickerItem : public UIGenericItem {
 public:
  engine::Ref<engine::ui::Text> tfName;
  engine::Ref<engine::ui::Text> tfRewardAmount, tfExp, tfLevel;
  engine::Ref<engine::ui::Image> expBar;
  engine::Ref<engine::GameObject> selectedFeedback;
  // Cards held above the level's threshold, the count shown, the next step's need, the pick.
  int32_t quantity = 0;
  int32_t currentQuantity = 0;
  int32_t nextQuantity = 0;
  int32_t rewardAmount = 0;

  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void SetSelectFeedback(bool val) override;
  std::string GetWantedNextPage() const override { return "balls"; }
  int32_t GetWantedNextItem() const override { return itemId; }
  void RefreshBundleData() override {}
  void Signal_OnItemClicked() { TriggerItemClicked(); }
  // Redraws the present state, with the pick when selected.
  void Redraw();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine AnimateToXP(UIBallPickerItem* self, int32_t endValue);
  bool AtMax() const;
};
