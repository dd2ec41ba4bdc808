/*
 * Shows a long list through a small pool of rows, each reused for another entry as the content
 * moves. Setup measures the view and the template, grows the pool and places the content; until it
 * has succeeded the refresh does nothing. After that RefreshItems, run from LateUpdate, derives
 * everything from the content's y: which entry each row shows, which rows are off, and whether to
 * snap. Glides and moves are routines that write positions between refreshes and report their
 * start and end through events.
 */
#include "ui/widgets/SScrollerController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace UI::SmartScroller {

ENGINE_REGISTER_TYPE(UI::SmartScroller::SScrollerController, engine::Component);

using engine::Vector2;

float SScrollerController::ContentY() const {
  const engine::ui::RectTransform* c = content.get();
  return c != nullptr ? c->anchoredPosition().y : 0.0f;
}

void SScrollerController::SetContentY(float y) {
  engine::ui::RectTransform* c = content.get();
  if (c == nullptr) return;
  Vector2 a = c->anchoredPosition();
  a.y = y;
  c->SetAnchoredPosition(a);
}

// Pivot 0 puts the entry at the top of the view and 1 at the bottom. Entry 20 with rows of 100 in
// a view of 1000 at pivot 0.5 gives 2000 - 500 + 50 = 1550. Only the start is clamped, not the end
// of the list.
float SScrollerController::PositionFor(int32_t index, float pivot) const {
  const float h = RowHeight();
  return std::max(0.0f, static_cast<float>(index) * h - parentSize_.y * pivot + h * pivot);
}

void SScrollerController::SetRowY(SScrollItemData& row, float y) {
  if (engine::ui::RectTransform* t = row.transform.get()) {
    Vector2 a = t->anchoredPosition();
    a.y = y;
    t->SetAnchoredPosition(a);
  }
}

engine::ui::ScrollRect* SScrollerController::scrollRect() {
  // The flag remembers a failed search as well, so a scroll rectangle added after the first call
  // is not found.
  if (!scrollRectLooked_) {
    scrollRect_ = GetComponent<engine::ui::ScrollRect>();
    scrollRectLooked_ = true;
  }
  return scrollRect_.get();
}

// ---------------------------------------------------------------- set-up

void SScrollerController::Setup(SScrollItem* templateItem, int32_t count, int32_t startIndex, float pivot) {
  const engine::ui::RectTransform* templateRect =
      templateItem != nullptr ? engine::ui::RectTransform::Of(templateItem->gameObject()) : nullptr;
  // Checked before any field is written, so a refused set-up leaves an earlier list as it was. The
  // negated comparison also refuses a height that is not a number.
  if (templateRect == nullptr || !(templateRect->rect().height > 0.0f) || content.get() == nullptr ||
      parent.get() == nullptr) {
    // Rows of no height would divide every position by zero.
    engine::Debug::LogError("SScrollerController " + name() + ": set up refused, it needs a content, a view and a row template with a height");
    return;
  }
  childSize_ = templateRect->rect().size();
  parentSize_ = parent->rect().size();
  itemTemplate_ = templateItem;
  itemsCount = count;
  // A view of 950 with rows of 100 counts 10 visible rows, the last one partly cut.
  visibleCount = static_cast<int32_t>(std::ceil(parentSize_.y / RowHeight()));
  activeCount = visibleCount + extraItemsCount;
  content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, static_cast<float>(itemsCount) * RowHeight());
  // Rows kept from an earlier set-up may already hold the right index; without this they would go
  // on showing the old data.
  forceUpdate = true;
  futureUpdateTime = -1.0f;
  // The rows' hooks leave the template as it is: it is written once for them all.
  std::optional<engine::LiveCopies> rows;
  // The pool only grows. Kept rows stay copies of the template they were made from.
  while (static_cast<int32_t>(poolItems.size()) < activeCount) {
    if (!rows) rows.emplace(*templateItem->gameObject());
    engine::GameObject* copy = rows->Make(content->gameObject());
    auto* item = copy != nullptr ? copy->GetComponent<SScrollItem>() : nullptr;
    if (item == nullptr) {
      engine::Debug::LogError("SScrollerController " + name() + ": the row template made no row");
      return;
    }
    copy->SetActive(true);
    // Only new rows get the listeners, so OnItemSetup and OnItemClick have to be assigned before
    // the first Setup.
    item->Init(OnItemSetup, OnItemClick);
    poolItems.emplace_back(-1, item, engine::ui::RectTransform::Of(copy));
  }
  // Fills the rows at once, so OnSetup subscribers find them ready.
  SetCurrentIndex(startIndex, pivot);
  OnSetup.Invoke();
}

void SScrollerController::SetCurrentIndex(int32_t index, float pivot) {
  if (!(RowHeight() > 0.0f)) return;
  SetContentY(PositionFor(index, pivot));
  RefreshItems();
}

// Below zero refills now, zero at the next refresh. A positive time refills twice: at the next
// refresh, because the indices are cleared here, and again when the time has passed.
void SScrollerController::RequestUpdate(float afterTime) {
  for (SScrollItemData& row : poolItems) row.index = -1;
  if (afterTime <= 0.0f) {
    forceUpdate = true;
    if (afterTime < 0.0f) RefreshItems();
  } else {
    futureUpdateTime = TimeManager::time() + afterTime;
  }
}

// Updates the stored sizes only. The pool and the content's height wait for the next Setup, and a
// placed row keeps its y until it is refilled.
void SScrollerController::SetDirty() {
  if (engine::ui::RectTransform* p = parent.get()) parentSize_ = p->rect().size();
  if (SScrollItem* t = itemTemplate_.get()) {
    if (const auto* rect = engine::ui::RectTransform::Of(t->gameObject())) childSize_ = rect->rect().size();
  }
}

// The row found may be switched off, since a forced refresh also records indices past the end of
// the list.
SScrollItem* SScrollerController::GetItemAt(int32_t index) const {
  for (const SScrollItemData& row : poolItems) {
    if (row.index == index) return row.scrollItem.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- frames

void SScrollerController::LateUpdate() { RefreshItems(); }

void SScrollerController::RefreshItems() {
  const float h = RowHeight();
  if (!(h > 0.0f) || poolItems.empty()) return;
  const float y = ContentY();
  // The last position is stored only while someone listens, so a first subscriber hears of a
  // content that has already moved.
  if (y != prevYPos && !OnScrolling.Empty()) {
    prevYPos = y;
    OnScrolling.Invoke();
  }
  // Rounds down, not towards zero: a content pulled to -30 gives -1.
  currentIndex = static_cast<int32_t>(std::floor(y / h));
  const int32_t rows = std::min(activeCount, static_cast<int32_t>(poolItems.size()));
  for (int32_t i = 0; i < rows; ++i) {
    // Starts one entry above the first visible one. Consecutive entries fall on different slots,
    // so a row keeps its entry while that stays in the window: with 13 rows and a current index of
    // 15, entries 14 to 26 are held, and one row further only the slot of 14 is refilled, with 27.
    const int32_t k = currentIndex + i - 1;
    const int32_t slot = k % activeCount;  // keeps the sign of k: the entry above the top gives -1
    if (slot < 0) {
      // At the top, entries 0 to 11 use slots 0 to 11 of 13, which leaves the last slot without an
      // entry.
      if (engine::GameObject* go = poolItems[static_cast<size_t>(rows - 1)].scrollItem ? poolItems[static_cast<size_t>(rows - 1)].scrollItem->gameObject() : nullptr) {
        if (go->activeSelf()) go->SetActive(false);
      }
      continue;
    }
    if (slot >= rows) continue;
    SScrollItemData& row = poolItems[static_cast<size_t>(slot)];
    SScrollItem* item = row.scrollItem.get();
    if (item == nullptr) continue;
    if ((k != row.index && k < itemsCount) || forceUpdate) {
      row.index = k;
      SetRowY(row, -static_cast<float>(k) * h);
      // k can still be negative here: a multiple of the row count, such as -13, gives slot 0. The
      // hook sees valid entries only.
      if (k >= 0 && k < itemsCount) item->OnItemIndexChanged(k);
    }
    const bool active = k < itemsCount;
    if (item->gameObject()->activeSelf() != active) item->gameObject()->SetActive(active);
  }
  // Rows that a taller view once needed stay pooled but parked: left on, they
  // would keep showing what they showed then, over the rows now in use.
  for (size_t p = static_cast<size_t>(std::max(rows, 0)); p < poolItems.size(); ++p) {
    SScrollItemData& spare = poolItems[p];
    // Keeps GetItemAt from finding a parked row by its old entry, and makes sure it is refilled
    // when it comes back into use.
    spare.index = -1;
    if (SScrollItem* item = spare.scrollItem.get(); item != nullptr && item->gameObject()->activeSelf()) {
      item->gameObject()->SetActive(false);
    }
  }
  // Cleared before the timer check below, whose RequestUpdate sets it again for the next refresh.
  forceUpdate = false;

  engine::ui::ScrollRect* rect = scrollRect();
  if (snappingOn && rect != nullptr && std::fabs(rect->velocity().y) < 80.0f) {
    const float target = std::nearbyint(y / h) * h;  // halves go to the even row
    const float end = (content ? content->rect().height : 0.0f) - parentSize_.y;
    // With 5000 of content in a view of 1000 the end is 4000, so 3960 is not pulled to it. Offsets
    // of up to 5 are left alone.
    if (target < end && std::fabs(target - y) > 5.0f) {
      Vector2 v = rect->velocity();
      // The speed is three times the distance, so 40 units off gives 120 a second. A snap starts
      // above 15 and is not caught by the stop below.
      v.y = 3.0f * (target - y);
      rect->SetVelocity(v);
    }
  }
  if (rect != nullptr && std::fabs(rect->velocity().y) < 2.0f) rect->StopMovement();

  if (futureUpdateTime >= 0.0f && TimeManager::time() > futureUpdateTime) {
    futureUpdateTime = -1.0f;
    RequestUpdate(0.0f);
  }
}

// ---------------------------------------------------------------- glides and moves

void SScrollerController::AnimateToIndex(int32_t index, float duration, float delay, float pivot) {
  StartRoutine(AnimateRoutine(index, duration, delay, pivot));
}

engine::Routine SScrollerController::AnimateRoutine(int32_t index, float duration, float delay, float pivot) {
  OnAnimateToPosition.Invoke(index, duration, delay, pivot, false);
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  float t = 0.0f;
  // Read after the delay, so the glide starts from wherever the list was scrolled meanwhile.
  const float start = ContentY();
  const float end = PositionFor(index, pivot);
  // A duration of 0 still runs one pass, already at the end position.
  while (t <= duration) {
    const float f = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
    SetContentY(start + (end - start) * f);
    OnScrolling.Invoke();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The last pass usually falls short of the full duration, so the exact end is written here.
  SetContentY(end);
  OnScrolling.Invoke();
  OnAnimateToPosition.Invoke(index, duration, delay, pivot, true);
}

void SScrollerController::MoveItem(int32_t index, int32_t toIndex, float duration, float delay) {
  StartRoutine(MoveRoutine(index, toIndex, duration, delay));
}

engine::Routine SScrollerController::MoveRoutine(int32_t index, int32_t toIndex, float duration, float delay) {
  OnMoveItem.Invoke(index, toIndex, duration, delay, false);
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  const int32_t rows = std::min(activeCount, static_cast<int32_t>(poolItems.size()));
  if (rows <= 0) co_return;

  // The row nearest the moving entry; ties go to the later row.
  int32_t picked = 0;
  int32_t bar = 0;
  auto activeRow = [&](int32_t p) {
    const SScrollItem* item = poolItems[static_cast<size_t>(p)].scrollItem.get();
    return item != nullptr && item->gameObject()->activeSelf();
  };
  if (activeRow(0)) bar = std::abs(poolItems[0].index - index);
  for (int32_t p = 1; p < rows; ++p) {
    if (!activeRow(p)) continue;
    const int32_t distance = std::abs(poolItems[static_cast<size_t>(p)].index - index);
    if (distance <= bar) {
      picked = p;
      bar = distance;
    }
  }
  const engine::Ref<SScrollItem> movingItem = poolItems[static_cast<size_t>(picked)].scrollItem;
  if (!movingItem) co_return;
  // The pool's index for this row stays at its old entry; only the row itself is told the entry it
  // carries.
  const int32_t previousIndex = poolItems[static_cast<size_t>(picked)].index;
  movingItem->OnItemIndexChanged(index);
  // Last among its siblings, the travelling row draws over the rows it passes.
  movingItem->transform()->SetAsLastSibling();
  if (!movingItem->gameObject()->activeSelf()) movingItem->gameObject()->SetActive(true);
  if (const float wait = movingItem->OnItemMoving(true); wait > 0.0f) co_await engine::WaitForSeconds{wait};

  const float h = RowHeight();
  const float heldY = ContentY();
  const int32_t delta = index - toIndex;
  // The number of rows to travel, capped so that a move to a distant entry does not run on long
  // after the row has left the view.
  const int32_t m = std::min(std::abs(previousIndex - toIndex), activeCount + 1);
  const float full = duration * static_cast<float>(m);
  const float y0 = poolItems[static_cast<size_t>(picked)].transform ? poolItems[static_cast<size_t>(picked)].transform->anchoredPosition().y : 0.0f;
  const float direction = toIndex < index ? 1.0f : -1.0f;  // up the list, or down
  float t = 0.0f;
  while (t < full) {
    t += engine::Time::deltaTime();
    // Full after one duration: a move of four rows at 0.08 s has every row in place after 0.08 s
    // and holds them there until 0.32 s.
    const float f = duration > 0.0f ? engine::Mathf::Clamp01(t / duration) : 1.0f;
    for (int32_t p = 0; p < rows; ++p) {
      SScrollItemData& row = poolItems[static_cast<size_t>(p)];
      const int32_t b = row.index;
      // Moving 6 to 2 shifts entries 2 to 5 one row down; moving 2 to 6 shifts 3 to 6 one row up.
      const bool between = delta < 0 ? (index < b && b <= toIndex) : (delta >= 1 && toIndex <= b && b < index);
      if (!between) continue;
      // Taken from the index and not from the current position, so repeated frames do not add up.
      const float from = -static_cast<float>(b) * h;
      const float to = -static_cast<float>(delta < 0 ? b - 1 : b + 1) * h;
      SetRowY(row, from + (to - from) * f);
    }
    // From -600, four rows up ends at -200. Written after the loop, so it wins when the picked
    // row's own index lies between.
    SetRowY(poolItems[static_cast<size_t>(picked)], y0 + direction * f * static_cast<float>(m) * h);
    SetContentY(heldY);
    // A refresh between frames may have switched the row off.
    if (movingItem && !movingItem->gameObject()->activeSelf()) movingItem->gameObject()->SetActive(true);
    co_await engine::NextFrame{};
  }
  if (movingItem) {
    if (const float wait = movingItem->OnItemMoving(false); wait > 0.0f) co_await engine::WaitForSeconds{wait};
  }
  // The move changes positions only. Subscribers that reorder their data should then call
  // RequestUpdate, which puts each row back at its entry's place.
  OnMoveItem.Invoke(index, toIndex, duration, delay, true);
}

void SScrollerController::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("content", content);
  v.Field("parent", parent);
  v.Field("snappingOn", snappingOn);
}

}  // namespace UI::SmartScroller
