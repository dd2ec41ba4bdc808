/*
 * Picks the tint for the button's state and fades each graphic in _sourceImages to it, skipping
 * absent ones.
 */
#include "ui/widgets/MultiImageButton.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MultiImageButton, engine::ui::Button);

// Button's own transition is not called from here, so a graphic gets this tint by being listed in
// _sourceImages.
void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
  const engine::ui::ColorBlock& block = colors();
  engine::Color color = engine::Color::white();
  switch (state) {
    case SelectionState::Normal: color = block.normalColor; break;
    case SelectionState::Highlighted: color = block.highlightedColor; break;
    case SelectionState::Pressed: color = block.pressedColor; break;
    case SelectionState::Disabled: color = block.disabledColor; break;
    default: break;  // selected: white
  }
  // An instant change is a fade of zero duration, so both cases share the loop below.
  const float duration = instant ? 0.0f : block.fadeDuration;
  for (const auto& graphic : _sourceImages) {
    if (engine::ui::Graphic* g = graphic.get()) g->CrossFadeColor(color, duration, true, true);
  }
}

void MultiImageButton::Fields(engine::FieldVisitor& v) {
  Button::Fields(v);
  v.Field("_sourceImages", _sourceImages);
}
