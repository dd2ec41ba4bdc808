#pragma once
// Tells its object, by the message "OnKeyboardHeightChanged" (screen pixels),
// how much of the screen the on-screen keyboard takes while one of its text
// fields has focus: the height when it changes, and 0 when the field lets go
// or the keyboard goes down. A desktop has no on-screen keyboard: focusing a
// field reports 0 there.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class InputField;
}

class KeyboardHeightReporter : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::ui::InputField>> inputFields;

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Report(bool focused, int32_t height);
  bool focused_ = false;
  int32_t height_ = 0;
};
