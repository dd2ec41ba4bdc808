#pragma once
// What the recycling sliders (PoolingScroller down, UISliderComponent across)
// do alike with their rows, whatever the row type and the axis. A row carries
// the content `Index` it shows.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace slider_rows {

// The content at its origin, its rectangle kept in `contentRT`; `lastPosition`
// is where the next pass measures the scroll's direction from.
inline void PutContentAtOrigin(engine::GameObject* content, engine::Ref<engine::ui::RectTransform>& contentRT,
                               engine::Vector3& lastPosition) {
  contentRT = engine::ui::RectTransform::Of(content);
  if (engine::ui::RectTransform* rect = contentRT.get()) {
    rect->SetAnchoredPosition(engine::Vector2::zero());
    lastPosition = rect->localPosition();
  }
}

// Whether a live row shows the content index.
template <class Row>
bool Shows(const std::vector<engine::Ref<Row>>& active, int32_t index) {
  return std::any_of(active.begin(), active.end(), [index](const auto& e) { return e && e->Index == index; });
}

// The active rows without the gone ones and those that `left`.
template <class Row>
void Remove(std::vector<engine::Ref<Row>>& active, const std::vector<Row*>& left) {
  active.erase(std::remove_if(active.begin(), active.end(),
                              [&](const auto& e) { return !e || std::find(left.begin(), left.end(), e.get()) != left.end(); }),
               active.end());
}

// Lower indices draw above higher ones: in `before` order, each row goes
// first among its siblings.
template <class Row>
void DrawInIndexOrder(const std::vector<engine::Ref<Row>>& active, bool (*before)(const Row*, const Row*)) {
  std::vector<Row*> sorted;
  for (const auto& e : active) {
    if (e) sorted.push_back(e.get());
  }
  std::stable_sort(sorted.begin(), sorted.end(), before);
  for (Row* e : sorted) e->transform()->SetAsFirstSibling();
}

// The first waiting row, taken off the waiting ones; `create` adds one when
// none waits. Null when none can be made (or the one taken is gone).
template <class Row, class Create>
Row* TakeWaiting(std::vector<engine::Ref<Row>>& waiting, Create create) {
  while (waiting.empty()) {
    create();
    if (waiting.empty()) return nullptr;  // no template to copy
  }
  engine::Ref<Row> ref = waiting.front();
  waiting.erase(waiting.begin());
  return ref.get();
}

// A recycled row joins the content: drawn last when the content moved on
// since the last pass, else first.
inline void JoinContent(engine::Transform* row, engine::ui::RectTransform* content, bool movedOn) {
  row->SetParent(content, true);
  if (movedOn) {
    row->SetAsLastSibling();
  } else {
    row->SetAsFirstSibling();
  }
}

}  // namespace slider_rows
