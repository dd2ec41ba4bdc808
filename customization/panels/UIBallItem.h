#pragma once
// The card of one ball: picture, name, level, stat bars, the cards towards the
// next level, the upgrade button with its price, the equipped mark and the
// locked look. Buys a level through the balls manager and makes its ball the
// current one when tapped.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDataRecords.h"

class BallObj;
namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallItem : public engine::MonoBehaviour {
 public:
  // One stat bar: the filled and unfilled parts.
  struct UIStats {
    void Fields(engine::FieldVisitor& v);
    engine::Ref<engine::ui::Image> stats_active;
    engine::Ref<engine::ui::Image> stats_background;
    engine::Ref<engine::ui::Text> stats_label;
  };

  static inline const engine::Color32 kFullBar{106, 232, 96, 255};
  static inline const engine::Color32 kLockedBar{12, 66, 60, 255};

  // ---- template data ----
  engine::Ref<engine::ui::Image> icoImage, expBar, expCircle, currencyIcon, background, iconBackground, statsBG;
  engine::Ref<engine::ui::Text> tfLevel, tfName, tfExp, tfMaxLvl, tfNew, tfUpgradeButtonLabel, tfUpgradeButtonCost,
      tfUnlockLabel, tfEquippedLabel;
  UIStats Stat1, Stat2, Stat3;
  engine::Ref<engine::ui::CanvasGroup> upgradeGO, upgradeButton, LockedObj, EquippedObj, upgradeArrow;
  engine::Ref<engine::GameObject> newGo;
  bool IsInShop = false;
  bool IsToken = false;
  // The ball id, after a purchase was sent.
  engine::Event<int32_t> OnUpgrade;

  void Setup(BallObj* ball, bool usePrevExp, bool forceUnlocked);
  void SetupStatus(bool usePrevExp, bool forceUnlocked, bool forceShowAnim);
  void ToggleUpgradeUi(bool canUpgrade, bool showAnim);
  void Signal_OnBallUpgradeRelease();
  void Signal_OnEquipRelease();
  bool IsUpgrading() const { return addingExp || upgradingBall; }
  void ShowEquippedLabel(bool value);

  BallObj* ball() const { return ballObj_; }
  int32_t currentQ = 0;
  bool addingExp = false;
  bool upgradingBall = false;
  bool canUpgradeButton = true;
  bool hasUpdated = true;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine UpgradingBall(UIBallItem* self);
  void SetBarColor(engine::Color color);

  BallObj* ballObj_ = nullptr;
  UIBallCategoryData ballCategoryData_;
};
