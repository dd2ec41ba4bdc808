#pragma once
// The swipe-speed gauge's common look: the force slider with its arrow and
// icon, and the speed label's colour, all by the speed's band. The in-match
// page and the lucky shot's page each put their own text and visibility on top.

#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
namespace ui {
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace SpeedGaugeView {

// Any part may be null. `arrows` is the band's arrow sprite; null keeps the one shown.
void Paint(engine::ui::Slider* slider, engine::ui::Image* arrow, engine::ui::Graphic* icon, engine::ui::Text* label,
           float sliderValue, const engine::Color& bandColor, const engine::Color& lightColor,
           const std::shared_ptr<engine::Sprite>& arrows);

}  // namespace SpeedGaugeView
