#pragma once
// The reward picker's ball cell: the ball's level, cards, stat ticks and the
// ticks its next level adds, in its category's look.

#include "customization/panels/UICardPickerItem.h"
#include "ui/shell/UIDataRecords.h"

class BallObj;
namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
}  // namespace ui
}  // namespace engine

class UIBallPickerItem : public UICardPickerItem {
 public:
  // ---- template data ----
  engine::Ref<engine::Animation> levelAnim;
  // The power, accuracy and curve rows: "stat_tick_backgorund", "stat_tick_active"
  // and "stat_tick_upgrade" with five ticks each, and the label "tfStatLabel".
  engine::Ref<engine::Transform> ballStat1, ballStat2, ballStat3;
  engine::Ref<engine::ui::Image> statsBG, background, iconBackground, titleGradient;
  engine::Ref<engine::ui::CanvasGroup> barLightFX;

  std::string GetWantedNextPage() const override { return "balls"; }
  int32_t GetWantedNextItem() const override { return itemId; }
  void SetupById(int32_t id, bool selected, int32_t rewardAmount) override;
  void Redraw() override;
  void RefreshBundleData() override;
  void ToggleUpgradeUi(bool canUpgrade);

  bool iconReady = false;
  const UIBallCategoryData& ballCategoryData() const { return ballCategoryData_; }

  void Fields(engine::FieldVisitor& v) override;

  // The reached outline of the redraw (not quite the counting one).
  static inline const engine::Color kRedrawReached{0.156f, 0.392f, 0.156f, 1};

 protected:
  PickerProductType Kind() const override { return PickerProductType::ball; }
  bool AtMax() const override;
  void OnLevelReached() override;

 private:
  const BallObj* Ball() const;
  engine::Transform* Row(int32_t index) const;

  UIBallCategoryData ballCategoryData_;
  engine::Ref<engine::ui::Text> tfStat1Label, tfStat2Label, tfStat3Label;
  bool initialized_ = false;
};
