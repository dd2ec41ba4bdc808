/*
 * Start launches a routine that searches the children of the field's parent by name and
 * deactivates the first match. A missing field or parent ends the routine quietly.
 */
#include "ui/widgets/UIInputFieldCaretFix.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIInputFieldCaretFix, engine::Component);

void UIInputFieldCaretFix::Start() { StartRoutine(HideCaret()); }

engine::Routine UIInputFieldCaretFix::HideCaret() {
  co_await engine::NextFrame{};
  // A field set in the scene wins; otherwise the one on this same object is used.
  if (!inputField) inputField = GetComponent<engine::ui::InputField>();
  engine::ui::InputField* field = inputField.get();
  if (field == nullptr) co_return;
  engine::Transform* parent = field->transform()->parent();
  if (parent == nullptr) co_return;
  // For a field named "Mail" the sibling must be called exactly "Mail Input Caret".
  const std::string caretName = field->name() + " Input Caret";
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject()->name() == caretName) {
      child->gameObject()->SetActive(false);
      break;
    }
  }
}

void UIInputFieldCaretFix::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("inputField", inputField);
}
