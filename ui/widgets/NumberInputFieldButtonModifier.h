#pragma once
// Plus and minus buttons for a numeric input field, within bounds. Text that
// is not a whole number is left alone.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/InputField.h"

class NumberInputFieldButtonModifier : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::InputField> refInputField;
  int32_t maxValue = 0;
  int32_t minValue = 0;

  void Signal_OnIncrementNumber() { Step(+1); }
  void Signal_OnDecrementNumber() { Step(-1); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Step(int32_t by);
};
