#pragma once
// The view of one timed bag slot: an empty-slot look, or the bag's icon,
// state, countdown, price and buttons. Everything it shows comes from
// TimedBagManager; what it changes goes through the manager.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class TimedBag;

class UITimedBagItem : public engine::MonoBehaviour {
 public:
  // Seconds of the one bag length that has its own shortened-time look.
  static constexpr int32_t kThreeHours = 10800;

  engine::Ref<engine::GameObject> state, placeholder, buttonFx, readyParticles;
  engine::Ref<engine::ui::Text> tfTitle, tfFooter, tfLocked, tfInfo, tfTimer, tfTapToUnlock;
  engine::Ref<engine::ui::Image> icoImage, currencyIcon, bg;
  engine::Ref<engine::ui::Text> tfUnlockButtonLabel, tfPayToOpenButtonCostValue;
  engine::Ref<engine::GameObject> readyFeedback, btUnlock, btPayToOpen, btOpen, btInfo, bgTimer, TapToUnlockBalloon;
  engine::Color BgColorLock = engine::Color::white(), BgColorOpening = engine::Color::white(),
                BgColorReady = engine::Color::white();
  engine::Color TfColorReady = engine::Color::white(), TfColorStrokeReady = engine::Color::black(),
                TfColorLocked = engine::Color::white(), TfColorStrokeTimer = engine::Color::black();
  engine::Ref<engine::GameObject> boostOverlay, reducedTiming, standardIcon, boostedIcon;
  engine::Ref<engine::ui::Text> tfBoostedTimer, tfFullTime, tfHalvedTime;
  engine::Ref<engine::GameObject> reducedTiming3h;
  engine::Ref<engine::ui::Text> tfFullTime3h, tfHalvedTime3h;
  std::shared_ptr<TimedBag> localTimedBag;
  bool boostActive = false;
  bool feedbackShown = false;
  engine::Ref<engine::GameObject> UnlockedFeedback;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // `filled` is true when the slot holds a bag.
  void ToggleVisibility(bool filled);
  void Setup(const std::shared_ptr<TimedBag>& timedBag, bool updatingForLanguage);
  void SetupStatus(bool updating, bool canShowFeedback);
  void UpdateTextOnOpening();

  void Signal_OnInfoRelease();
  void Signal_OnBagUnlockRelease();
  void Signal_OnOpenCompleteBagRelease();
  void Signal_OnPayToOpenBagRelease();
  void Signal_OnPlusOneCheatRelease();
  void Signal_OnPlusFiveCheatRelease();

  // The slot shows a bag the player can tap for its panel.
  bool ShowsBagToTap() const;

 private:
  // The guards every button shares.
  static bool AcceptsPress();
  void ShowInfoPanel();
  void ShowBoostIcons();
};
