#pragma once
// Hides the caret object that the input field puts beside itself (a sibling
// named after the field with " Input Caret"), a frame after starting.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"

class UIInputFieldCaretFix : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::InputField> inputField;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine HideCaret();
};
