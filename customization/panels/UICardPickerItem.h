#pragma once
// A reward picker cell of a card-levelled item (a ball or a stat): its level,
// its cards towards the next level and the cards a pick grants; selecting
// counts the bar up to the count after the pick.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "rewards/bags/UIGenericItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UICardPickerItem : public UIGenericItem {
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
  void RefreshBundleData() override {}
  void Signal_OnItemClicked() { TriggerItemClicked(); }
  // Redraws the present state, with the pick when selected.
  virtual void Redraw() = 0;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 protected:
  static const engine::Color kPickerReady;
  static void FillBar(engine::ui::Image* bar, float fill);
  virtual PickerProductType Kind() const = 0;
  virtual bool AtMax() const = 0;

 private:
  static engine::Routine AnimateToXP(UICardPickerItem* self, int32_t endValue);
};
