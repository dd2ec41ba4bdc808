/*
 * Paints whichever gauge parts it is given from the values passed in, and keeps no state between
 * calls.
 */
#include "ui/widgets/SpeedGaugeView.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace SpeedGaugeView {

void Paint(engine::ui::Slider* slider, engine::ui::Image* arrow, engine::ui::Graphic* icon, engine::ui::Text* label,
           float sliderValue, const engine::Color& bandColor, const engine::Color& lightColor,
           const std::shared_ptr<engine::Sprite>& arrows) {
  if (label != nullptr) label->SetColor(lightColor);
  if (arrow != nullptr) {
    // A white tint lets the band's sprite show its own colours.
    arrow->SetColor(engine::Color::white());
    if (arrows) arrow->SetSprite(arrows);
  }
  if (icon != nullptr) icon->SetColor(bandColor);
  if (slider != nullptr) {
    // Painting is not user input, so the slider's listeners are not told.
    slider->SetValueWithoutNotify(sliderValue);
    // The slider is not interactable: its disabled tint is the fill's band colour.
    engine::ui::ColorBlock colors = slider->colors();
    // Only this tint changes; the rest of the block goes back as it was read.
    colors.disabledColor = bandColor;
    slider->SetColors(colors);
  }
}

}  // namespace SpeedGaugeView
