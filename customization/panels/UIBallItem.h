#pragma once
// The card of one ball: picture, name, level, stat bars, the cards towards the
// next level, the upgrade button with its price, the equipped mark and the
// locked look. Buys a level through the balls manager and plays the upgrade
// while the server answers, counts arriving cards up, and makes its ball the
// current one when tapped.

#include <cstdint>
#include <optional>
#include <vector>

#include "customization/BallById.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDataRecords.h"

class BallObj;
class UIBallPerksBalloon;
namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIBallItem : public engine::MonoBehaviour {
 public:
  // One stat bar: the filled and unfilled parts, and the five pips that the
  // next level adds (with their clip).
  struct UIStats {
    void Fields(engine::FieldVisitor& v);
    engine::Ref<engine::ui::Image> stats_active;
    engine::Ref<engine::ui::Image> stats_background;
    engine::Ref<engine::Transform> stats_upgrade;
    engine::Ref<engine::ui::Text> stats_label;
  };

  static inline const engine::Color32 kFullBar{106, 232, 96, 255};
  static inline const engine::Color32 kReachedOutline{40, 100, 40, 255};
  static inline const engine::Color32 kLockedBar{12, 66, 60, 255};
  static constexpr const char* BALL_PERKS_REVAMP_AB_TEST = "ball_perks_revamp";

  // ---- template data ----
  engine::Ref<engine::ParticleSystem> starParticle, upgradeFX;
  engine::Ref<engine::Animation> levelAnim;
  engine::Ref<engine::ui::Image> icoImage, expBar, expCircle, currencyIcon, currencyIconCash, background, iconBackground,
      statsBG, titleGradient;
  std::vector<engine::Ref<engine::ui::Image>> backgroundAdded;
  engine::Ref<engine::ui::Text> tfLevel, tfName, tfExp, tfMaxLvl, tfNew, tfUpgradeButtonLabel, tfUpgradeButtonCost,
      tfUnlockLabel, tfEquippedLabel, tfDebugId;
  UIStats Stat1, Stat2, Stat3;
  engine::Ref<engine::Transform> efcPerkStartPos;
  engine::Ref<engine::ui::CanvasGroup> barLightFX, upgradeGO, upgradeButton, LockedObj, EquippedObj, upgradeArrow;
  engine::Ref<engine::GameObject> newGo;
  engine::Ref<UIBallPerksBalloon> ballPerksBalloon;
  bool IsInShop = false;
  bool IsToken = false;
  // The ball id, after a purchase was sent.
  engine::Event<int32_t> OnUpgrade;

  void Setup(BallObj* ball, bool usePrevExp, bool forceUnlocked);
  void SetupStatus(bool usePrevExp, bool forceUnlocked, bool forceShowAnim);
  void ToggleUpgradeUi(bool canUpgrade, bool showAnim);
  void AnimateExpFromPrevToCurrent();
  void AnimateExpFromCurrentToActual();
  void Signal_OnBallUpgradeRelease();
  // The upgrade sequence without a purchase (the reward cards).
  void AnimateUpgrade();
  void Signal_OnEquipRelease();
  bool IsUpgrading() const { return addingExp || upgradingBall; }
  void ShowEquippedLabel(bool value);
  bool IsOnScreen() const;
  void UpdateBalloonValues();
  void SetFontSize();

  // The card's ball as the balls manager holds it now: the manager rebuilds its
  // table at every session, so the card keeps the id and looks it up.
  BallObj* ball() const { return ball_.get(); }
  int32_t currentQ = 0;
  bool addingExp = false;
  bool upgradingBall = false;
  bool canUpgradeButton = true;
  bool hasUpdated = true;
  bool isInPerksRevampABTest = false;
  float topRectYPos = 70.0f;
  float bottomRectYPos = -420.0f;
  float scrollerBottomYPos = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine UpgradingBall(UIBallItem* self);
  static engine::Routine AddExp(UIBallItem* self, int32_t amount, int32_t statQType);
  static engine::Routine AnimateExpFromCurrentToActualDelayed(UIBallItem* self);
  void SetBarColor(engine::Color color);
  void FetchReferences();
  void SetupUiParticles();
  void SetBarLight(bool on);
  void Unsubscribe();

  BallById ball_;
  UIBallCategoryData ballCategoryData_;
  engine::Ref<engine::ui::CanvasGroup> enterCanvas_;
  engine::Ref<engine::Animation> enterAnim_;
  uint64_t balloonToken_ = 0;
  float lastY_ = 0.0f;
};
