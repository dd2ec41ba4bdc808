#pragma once
// The prize and equipment cells a purchase's panels lay out: made from their
// template as a list grows, kept for the next showing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "rewards/panels/UIPrizeItem.h"

namespace prize_cells {

// The cell at `index`, copies of `templ` named `prefix` and their number made
// under `parent` up to it; null when either is missing.
inline UIPrizeItem* CellAt(std::vector<engine::Ref<UIPrizeItem>>& cells, size_t index, UIPrizeItem* templ,
                           engine::Transform* parent, const char* prefix) {
  while (cells.size() <= index) {
    if (templ == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*templ->gameObject());
    copy->SetName(prefix + std::to_string(cells.size()));
    copy->transform()->SetParent(parent, false);
    cells.emplace_back(copy->GetComponent<UIPrizeItem>());
  }
  return cells[index].get();
}

// One cell per equipment item, each showing its product once on a grey back;
// the cells a longer earlier list made are hidden.
inline void ShowEquipment(std::vector<engine::Ref<UIPrizeItem>>& cells, const std::vector<int32_t>& equipment,
                          UIPrizeItem* templ, engine::Transform* parent) {
  auto show = [](engine::GameObject* go, bool shown) {
    if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
  };
  for (size_t i = 0; i < std::max(equipment.size(), cells.size()); ++i) {
    UIPrizeItem* cell = i < equipment.size() ? CellAt(cells, i, templ, parent, "prizeEquip_") : cells[i].get();
    if (cell == nullptr) continue;
    show(cell->gameObject(), i < equipment.size());
    if (i >= equipment.size()) continue;
    cell->FillProduct(std::to_string(equipment[i]), "1");
    if (cell->bgGrey) show(cell->bgGrey->gameObject(), true);
  }
}

}  // namespace prize_cells
