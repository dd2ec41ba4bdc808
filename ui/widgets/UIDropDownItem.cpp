/*
 * Holds one list entry's label, check mark and value string, and hands a click to the owning
 * drop-down together with the entry's index. The references to the label, check mark and drop-down
 * may be unset, in which case the step that needs them is skipped.
 */
#include "ui/widgets/UIDropDownItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/UIDropDown.h"

// The value string is stored even when there is no label to show the text.
void UIDropDownItem::Setup(const std::string& str, const std::string& value) {
  if (tfLabel) tfLabel->SetText(str);
  valueStr = value;
}

void UIDropDownItem::SetSelected(bool value) {
  if (checkGo) checkGo->SetActive(value);
}

std::string UIDropDownItem::GetText() const { return tfLabel ? tfLabel->text() : std::string(); }

void UIDropDownItem::Signal_OnItemClick() {
  if (dropdown) dropdown->Signal_OnItemClick(idx);
}

void UIDropDownItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("dropdown", dropdown);
  visitor.Field("idx", idx);
  visitor.Field("tfLabel", tfLabel);
  visitor.Field("checkGo", checkGo);
  visitor.Field("valueStr", valueStr);
}

// The table is built on the first call and shared by all instances, which works because it holds a
// member pointer and no object.
const engine::MessageTable& UIDropDownItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnItemClick", &UIDropDownItem::Signal_OnItemClick)});
  return table;
}

ENGINE_REGISTER_TYPE(UIDropDownItem, engine::Component);
