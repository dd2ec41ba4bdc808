#pragma once
// A long list on a ScrollerController shows a few row objects that go round as it scrolls.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/widgets/ScrollerController.h"

namespace engine::ui {
class RectTransform;
}

namespace ScrollerRowPool {

// A new row from the template `templateName` under `parent`, named "item<number>", anchored at
// the origin with `height` when given and scale 1. None, logged under `owner`, without the template.
engine::GameObject* NewRow(const std::string& templateName, engine::GameObject* parent, int32_t number,
                           std::optional<float> height, const std::string& owner);

// The world height of a rectangle (its top corners' y less its bottom ones'); 0 without one.
float WorldHeight(const engine::ui::RectTransform* rect);

// Puts `row` at `entry` under `content`; an entry outside [0, entries) parks it, hidden, beside the
// scroller at `parkedAt`. True when the row stands at its entry (the caller fills and shows it).
inline bool Place(const ScrollerController& scroller, engine::Transform* content, engine::GameObject& row, int32_t entry,
                  int32_t entries, float parkedAt) {
  if (entry < 0 || entry >= entries) {
    const engine::Vector2 p = scroller.IdxToLocalPosition(parkedAt);
    row.transform()->SetLocalPosition({p.x, p.y, 0.0f});
    row.transform()->SetParent(scroller.transform()->parent(), false);
    row.SetActive(false);
    return false;
  }
  if (row.transform()->parent() != content) row.transform()->SetParent(content, false);
  const engine::Vector2 p = scroller.IdxToLocalPosition(static_cast<float>(entry));
  row.transform()->SetLocalPosition({p.x, p.y, 0.0f});
  return true;
}

// The centred entry moved from `previous` (below 0 before the first fill) to `now`: the rows that
// left one end of `pool` go round to the other, and `show(row, entry)` sets each one up for the
// entry it now stands at. `plus` rows stand beyond each side of the `onScreen` ones.
inline void Turn(std::vector<engine::Ref<engine::GameObject>>& pool, int32_t previous, int32_t now, int32_t onScreen,
                 int32_t plus, int32_t onScroller, const std::function<void(engine::GameObject*, int32_t)>& show) {
  if (pool.empty()) return;
  if (previous < 0) {
    const int32_t rows = std::min(onScroller, static_cast<int32_t>(pool.size()));
    for (int32_t k = 0; k < rows; ++k) show(pool[static_cast<size_t>(k)].get(), now + k - plus);
  } else if (now < previous) {
    for (int32_t k = 1; k <= previous - now; ++k) {
      engine::Ref<engine::GameObject> row = pool.back();
      pool.pop_back();
      pool.insert(pool.begin(), row);
      show(row.get(), previous - plus - k);
    }
  } else {
    for (int32_t k = 0; k < now - previous; ++k) {
      engine::Ref<engine::GameObject> row = pool.front();
      pool.erase(pool.begin());
      pool.push_back(row);
      show(row.get(), previous + onScreen + plus + k);
    }
  }
}

// As Turn, for a list's centred entry moving to `now`; `previous` follows it. Nothing while the
// list fills (the fill places every row itself).
inline void Follow(bool filling, std::vector<engine::Ref<engine::GameObject>>& pool, int32_t& previous, int32_t now,
                   int32_t onScreen, int32_t plus, int32_t onScroller,
                   const std::function<void(engine::GameObject*, int32_t)>& show) {
  if (filling || pool.empty()) return;
  Turn(pool, previous, now, onScreen, plus, onScroller, show);
  previous = now;
}

// A row of two cells stands for entries 2 * row and 2 * row + 1: a cell past the last of `entries`
// is hidden, the others shown and set up by `setup(cell, entry)`.
template <class Cell, class Setup>
void FillPair(Cell* first, Cell* second, int32_t row, size_t entries, const Setup& setup) {
  const auto fill = [&](Cell* cell, size_t entry) {
    if (cell == nullptr) return;
    cell->gameObject()->SetActive(entry < entries);
    if (entry < entries) setup(cell, entry);
  };
  fill(first, static_cast<size_t>(2 * row));
  fill(second, static_cast<size_t>(2 * row + 1));
}

}  // namespace ScrollerRowPool
