/*
 * Changes the number in an input field by one per button message. Both message handlers go through
 * Step, which parses the text, checks the bound and writes the result back.
 */
#include "ui/widgets/NumberInputFieldButtonModifier.h"

#include <charconv>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(NumberInputFieldButtonModifier, engine::Component);

void NumberInputFieldButtonModifier::Step(int32_t by) {
  engine::ui::InputField* field = refInputField.get();
  if (field == nullptr) return;
  const std::string& text = field->text();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12" passes, while "12a" stops at the letter and "+5" fails
  // at the sign.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return;
  const int64_t next = value + by;
  // The bound in the direction of the step is checked, so 150 with a maximum of 100 can still go
  // down to 149.
  if (by > 0 && next > maxValue) return;
  if (by < 0 && next < minValue) return;
  field->SetText(std::to_string(next));
}

void NumberInputFieldButtonModifier::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("refInputField", refInputField);
  v.Field("maxValue", maxValue);
  v.Field("minValue", minValue);
}

const engine::MessageTable& NumberInputFieldButtonModifier::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnIncrementNumber", &NumberInputFieldButtonModifier::Signal_OnIncrementNumber),
      engine::Message("Signal_OnDecrementNumber", &NumberInputFieldButtonModifier::Signal_OnDecrementNumber),
  });
  return table;
}
