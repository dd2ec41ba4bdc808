/*
 * Declares a component that ties scene controls to tuning values. The control references come from
 * the page's scene data; a control then calls its Signal_ method, which stores or displays the new
 * value, and entering the page copies the kept values back into the sliders. Those kept values are
 * class-wide statics, so they outlive the page object and all instances share them.
 */
#pragma once
// A developer page for tuning a match by hand: the backboard's bounciness,
// the power bar, the server (Local / Development), the turn swap and three
// values the page keeps across visits. Nothing in the game opens it.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "match/control/TurnManager.h"

namespace engine {
class GameObject;
class PhysicMaterial;
}  // namespace engine
namespace engine::ui {
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui
class UIPage;

class UICalibrationsPage : public engine::MonoBehaviour {
 public:
  // Can be reassigned at run time, unlike the constexpr defaults below it.
  static inline float backboardDefaultValue = 0.3f;
  static constexpr float DEFAULT_DPI_MULTIPLIER = 1.0f;
  static constexpr float DEFAULT_BLOCK_WINDOW_MIN = 0.17f;
  static constexpr float DEFAULT_BLOCK_WINDOW_MAX = 0.626f;
  static inline float DpiMultiplier = DEFAULT_DPI_MULTIPLIER;
  static inline float BlockWindowMin = DEFAULT_BLOCK_WINDOW_MIN;
  static inline float BlockWindowMax = DEFAULT_BLOCK_WINDOW_MAX;

  // ---- scene data ----
  engine::Ref<engine::ui::Toggle> trailCheck, gaussianCheck, powerBarCheck, remoteServerCheck, debugRTTCheck,
      alternatePalyers;
  engine::Ref<engine::ui::Slider> dpiSlider, blockSlider, blockSlider2, attackerAnimSpeedSlider, defenderAnimSpeedSlider,
      powerAccuracySlider, lateralDirectionSlider, directionAccuracySlider, backboardRestitutionSlider,
      gaussianStrengthSlider;
  engine::Ref<engine::ui::Text> tfDpiValue, tfBlockValue, tfBlockValue2, tfAttackerAnimSpeedValue,
      tfDefenderAnimSpeedValue, tfPowerAccuracyValue, tfDirectionAccuracyValue, tfLateralDirectionValue,
      tfBackboardValue, tfGaussianStrengthValue;
  // The reset sets the gaussian slider to this, and the slider clamps it to its own range: 0 on
  // 0.5..2 gives 0.5.
  float startGaussianStrength = 0.0f;
  engine::Ref<engine::GameObject> powerBar;

  // ---- run-time ----
  float lastBackboardBouncinessValue = 0.3f;
  bool startTurnAlternate = false;
  std::shared_ptr<engine::PhysicMaterial> backboardMaterial;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;

  void OnEnter(UIPage* page);
  TurnManager::TurnSwapLogic GetTurnLogicCalibration() const;
  void Signal_BtBackRelease();
  void Signal_PowerBarCheckRelease();
  // Starting from Live, the first call moves the connection to Local and the second to
  // Development.
  void Signal_UseRemoteServerRelease();
  // Copies the slider into DpiMultiplier and shows it with two decimals, 0.75 as "0.75", while a
  // reset shows the default in its shortest form, "1".
  void DpiMultiplierChange();
  void Signal_OnBlockSliderChange();
  void Signal_OnBlockSlider2Change();
  void Signal_OnBackboardRestitutionChange();
  // These sliders only show their values.
  void Signal_OnAtkAnimSpeedSliderChange();
  void Signal_OnDefAnimSpeedSliderChange();
  void Signal_OnPowerAccuracyChange();
  void Signal_OnDirectionAccuracyChange();
  void Signal_OnLateralStrengthChange();
  // Shows the slider's position within its range, not its value.
  void Signal_OnGaussianStrengthChange();
  // Leaves the two animation speed texts as they are.
  void Signal_OnBtResetRelease();
  // These switches only click.
  void Signal_TrailCheckRelease() { Click(); }
  void Signal_GaussianCheckRelease() { Click(); }
  void Signal_AlternatePlayersRelease() { Click(); }
  void Signal_UseDebugRTTRelease() { Click(); }
  void OnDestroy() override;

 private:
  static void Click();
  void WriteLabels();
  void ShowTuningValues();
  engine::EventToken enterToken_ = 0;
  engine::Ref<UIPage> page_;
};
