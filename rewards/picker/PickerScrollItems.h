#pragma once
// One row of picker cells: a placeholder per cell position, left to right,
// and the cells it holds. Sections reuse rows as the list scrolls, so a row
// only ever shows the list row its index names (-1 while it waits).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui
class UIGenericItem;

class PickerScrollItems : public engine::MonoBehaviour {
 public:
  static constexpr size_t kMaxCells = 3;

  std::vector<engine::Ref<engine::ui::RectTransform>> placeHolders;
  int32_t index = -1;
  std::array<engine::Ref<UIGenericItem>, kMaxCells> containedItems{};

  void AddItem(UIGenericItem* item, int32_t slot);
  void DisableItem(int32_t slot);
  UIGenericItem* GetGenericItemAt(int32_t slot) const;
  const std::array<engine::Ref<UIGenericItem>, kMaxCells>& GetGenericItems() const { return containedItems; }
  void ShowRow();
  void HideRow();
  void OnWillDestroy();

  void Fields(engine::FieldVisitor& v) override;
};
