#pragma once
// The lucky shot's in-game gauge: the last kick's speed in km/h and a bar
// coloured by how far the swipe fell short of full speed.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Graphic;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Rerora::Player {
class PlayerShots;
}

class UILuckyShotIngame : public engine::Component {
 public:
  enum class SpeedBand { Slow, Medium, Fast };
  struct GaugeReading {
    float sliderValue = 0;
    SpeedBand band = SpeedBand::Slow;
  };
  // The gauge for a kick at this share of full speed (0..100).
  static GaugeReading ReadGauge(float speedPercent);

  static UILuckyShotIngame* Instance();

  // ---- settings ----
  engine::Ref<engine::GameObject> playerSwipeSpeedGo;
  engine::Ref<engine::ui::Text> swipeSpeed;
  engine::Ref<engine::ui::Slider> swipeForce;
  engine::Ref<engine::ui::Graphic> swipeForceIcon;
  engine::Color slowColor{1, 0.85f, 0.1f, 1}, mediumColor{0.2f, 0.8f, 0.2f, 1}, fastColor{0.2f, 0.5f, 1, 1};
  engine::Color slowColorLigt{1, 0.95f, 0.6f, 1}, mediumColorLight{0.7f, 1, 0.7f, 1}, fastColorLight{0.7f, 0.85f, 1, 1};

  // ---- state ----
  int32_t shotSpeed = 0;

  void SetTouchSpeed(const Rerora::Player::PlayerShots* lastShot, bool visible);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};
