/*
 * Keeps up to three cells in numbered slots, attaches each to its placeholder and passes show,
 * hide and destroy calls on to them. Slots may be empty, so each loop tests the reference before
 * using it. The row's own index and active state are left to its owner.
 */
#include "rewards/picker/PickerScrollItems.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "customization/panels/UIGenericItem.h"

ENGINE_REGISTER_TYPE(PickerScrollItems, engine::Component);

namespace {

// The sign test comes first because a negative slot cast to size_t would become a huge number;
// slots 0 to 2 pass.
bool InRange(int32_t slot) { return slot >= 0 && static_cast<size_t>(slot) < PickerScrollItems::kMaxCells; }

}  // namespace

void PickerScrollItems::AddItem(UIGenericItem* item, int32_t slot) {
  if (item == nullptr || !InRange(slot)) return;
  engine::ui::RectTransform* holder =
      static_cast<size_t>(slot) < placeHolders.size() ? placeHolders[static_cast<size_t>(slot)].get() : nullptr;
  // A row template short of placeholders still keeps the cell, on the row itself.
  engine::Transform* parent = holder != nullptr ? holder->transform() : transform();
  item->transform()->SetParent(parent, false);
  if (auto* rect = item->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  // Replaces whatever reference the slot held without destroying that cell.
  containedItems[static_cast<size_t>(slot)] = engine::Ref<UIGenericItem>(item);
}

void PickerScrollItems::DisableItem(int32_t slot) {
  // The cell stays in its slot, so GetGenericItemAt still returns it for reuse.
  if (UIGenericItem* item = GetGenericItemAt(slot)) item->gameObject()->SetActive(false);
}

UIGenericItem* PickerScrollItems::GetGenericItemAt(int32_t slot) const {
  return InRange(slot) ? containedItems[static_cast<size_t>(slot)].get() : nullptr;
}

void PickerScrollItems::ShowRow() {
  for (const auto& item : containedItems)
    if (UIGenericItem* cell = item.get()) cell->gameObject()->SetActive(true);
}

void PickerScrollItems::HideRow() {
  for (const auto& item : containedItems)
    if (UIGenericItem* cell = item.get()) cell->gameObject()->SetActive(false);
}

void PickerScrollItems::OnWillDestroy() {
  for (const auto& item : containedItems)
    if (UIGenericItem* cell = item.get()) cell->OnWillDestroy();
}

void PickerScrollItems::Fields(engine::FieldVisitor& v) { v.Field("placeHolders", placeHolders); }
