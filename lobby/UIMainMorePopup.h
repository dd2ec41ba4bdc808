#pragma once
// The main page's "more" popup: the prize wheel with its wait and badge,
// practice, and the lucky shot with its countdown, its shot count, or a
// padlock with the unlock level while the player may not play it yet.

#include <cstdint>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine {
class Animator;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class CountdownShower;

class UIMainMorePopup : public UIDynamic::UIDynamicPopup {
 public:
  static int32_t LockedId();

  engine::Ref<engine::ui::Text> spinLabel, practiceLabel, spinTimeLeft, tfTitle;
  engine::Ref<engine::ui::Text> TfSpecialBadge;
  engine::Ref<engine::GameObject> SpecialBadgeGo;
  engine::Ref<engine::ui::Text> tfLuckyShotTitle, tfLuckyShotTimer;
  engine::Ref<CountdownShower> tfLuckyShotCountdown;
  engine::Ref<engine::ui::Text> tfPremiumLuckyShotCount;
  engine::Ref<engine::GameObject> premiumLuckyShotCountGo;
  engine::Ref<engine::ui::Button> luckyShotButton;
  engine::Ref<engine::ui::Image> luckyShotBg;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<engine::GameObject> luckyShotContainer, spinAndWinContainer;
  // Game time of the last wheel-wait refresh.
  float freeSpinUpdateTextTimer = -1000.0f;
  engine::Ref<engine::Animator> lockedButtonAnimator;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Show() override;
  void Hide(bool animate) override;
  void Signal_OnButtonClose() override;
  void Update() override;
  void OnDestroy() override;

  void OnLuckyShotStatusUpdate();
  void SetOwnedPremiumShot();
  void CheckPadlockAnim();

  void Signal_OnCloseRelease() { Signal_OnButtonClose(); }
  void Signal_OnSpinAndWinRelease();
  void Signal_OnPracticeRelease();
  void Signal_OnLuckyShotRelease();
  void Signal_OnLuckyShotLockedRelease();

 private:
  void StartCountdown(const std::string& activeText);
  void Unsubscribe();
  engine::EventToken statusToken_ = 0;
  bool subscribed_ = false;
};
