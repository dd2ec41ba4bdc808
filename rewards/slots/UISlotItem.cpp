/*
 * Keeps a reel symbol's type and shows its name in a label, when one is assigned.
 */
#include "rewards/slots/UISlotItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

std::string UISlotItem::NameOf(SpinAndWinData::SlotItemType type) {
  // Values other than ITEM_1 print as their underlying number, so 2 becomes "2".
  return type == SpinAndWinData::SlotItemType::ITEM_1 ? "ITEM_1" : std::to_string(static_cast<int32_t>(type));
}

void UISlotItem::Setup(SpinAndWinData::SlotItemType type) {
  itemType = type;
  if (tfLabelTemp) tfLabelTemp->SetText(NameOf(type));
}

void UISlotItem::Fields(engine::FieldVisitor& visitor) { visitor.Field("tfLabelTemp", tfLabelTemp); }

ENGINE_REGISTER_TYPE(UISlotItem, engine::MonoBehaviour);
