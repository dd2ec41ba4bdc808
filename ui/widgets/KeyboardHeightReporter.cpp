/*
 * Polls the listed text fields and the keyboard's height every frame and sends a message when
 * either the focus or the height differs from the last report. Report stores the pair it sends,
 * which is what Update and OnDisable compare against.
 */
#include "ui/widgets/KeyboardHeightReporter.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/InputField.h"

ENGINE_REGISTER_TYPE(KeyboardHeightReporter, engine::Component);

void KeyboardHeightReporter::Update() {
  bool focused = false;
  for (const auto& field : inputFields) focused = focused || (field && field->isFocused());
  const int32_t height =
      focused ? static_cast<int32_t>(std::lround(engine::ui::TouchScreenKeyboard::AreaHeight())) : 0;
  // Focus counts by itself: gaining it with the height still 0 sends a 0.
  if (focused != focused_ || height != height_) Report(focused, height);
}

// Leaving with the keyboard up: the listener puts its layout back at rest.
void KeyboardHeightReporter::OnDisable() {
  if (focused_ || height_ != 0) Report(false, 0);
}

void KeyboardHeightReporter::Report(bool focused, int32_t height) {
  focused_ = focused;
  height_ = height;
  gameObject()->SendMessage("OnKeyboardHeightChanged", height, engine::SendMessageOptions::DontRequireReceiver);
}

void KeyboardHeightReporter::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("inputFields", inputFields);
}
