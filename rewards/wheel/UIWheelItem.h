#pragma once
// One sector of the prize wheel: its prize, amount labels, icon, colours and
// its blink and zoom animations.

#include <cstdint>

#include "config/records/SpinAndWinData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIWheelItem : public engine::MonoBehaviour {
 public:
  // Amounts below this use the big label.
  static constexpr int32_t kSmallLabelFrom = 100;
  static constexpr float kBagIconScale = 1.05f;

  engine::Ref<engine::ui::Image> bg, bg2, glow, glow2, icon;
  engine::Ref<engine::ui::Text> tfLabel_Big, tfLabel_Small;
  engine::Ref<engine::Animation> prizeZoomAnim, bgBlinkAnim, bagGlowAnim;

  void Setup(const SpinAndWinData::SpinPrize& prize, int32_t index);
  void SetupBgColor(engine::Color color);
  void SetupGlowColor(engine::Color color);
  SpinAndWinData::SpinPrize GetSpinPrize() const { return spinPrize; }
  void PlayZoomAnim();
  void PlayBlinkAnim();
  void StopBlinkAnim();
  int32_t Index() const { return index_; }

  void Fields(engine::FieldVisitor& visitor) override;

 private:
  SpinAndWinData::SpinPrize spinPrize;
  int32_t index_ = 0;
};
