#pragma once
// A reward picker cell of a card-levelled item (a ball or a stat): its level,
// its cards towards the next level and the cards a pick grants; selecting
// counts the bar up to the count after the pick.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "customization/panels/UIGenericItem.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UICardPickerItem : public UIGenericItem {
 public:
  engine::Ref<engine::ui::Text> tfName;
  engine::Ref<engine::ui::Text> tfRewardAmount, tfExp, tfLevel;
  engine::Ref<engine::ui::Image> icoImage, expCircle, expBar;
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

  static inline const engine::Color kPickerReady{0.41568628f, 0.9098039f, 0.3764706f, 1};
  // The count's outline once a level is reached, while counting.
  static inline const engine::Color kReachedOutline{40 / 255.0f, 100 / 255.0f, 40 / 255.0f, 1};

 protected:
  static void FillBar(engine::ui::Image* bar, float fill);
  static void SetOutline(engine::ui::Text* text, engine::Color color);
  void SetBarColor(engine::Color color);
  virtual PickerProductType Kind() const = 0;
  virtual bool AtMax() const = 0;
  // The count has just shown a reached level (the ball cell adds its marks).
  virtual void OnLevelReached() {}

 private:
  static engine::Routine AnimateToXP(UICardPickerItem* self, int32_t endValue);
};
