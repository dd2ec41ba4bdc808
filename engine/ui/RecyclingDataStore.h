#pragma once
// The items of a recycling view, kept in one list that tells the view of
// every change: a reset sets its count (back at the start), an insertion
// moves the holders of later items along and keeps the view where it is.
// The view's scrolling velocity survives a change of count unless the store
// was made not to keep it.

#include <cstdint>
#include <vector>

#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RecyclingView.h"

namespace engine::ui {

template <class T>
class RecyclingDataStore {
 public:
  RecyclingDataStore(RecyclingView* view, bool keepVelocityOnCountChange)
      : view_(view), keepVelocity_(keepVelocityOnCountChange) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<T>& List() const { return items_; }
  const T& operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }

  void ResetItems(std::vector<T> items) {
    items_ = std::move(items);
    Changed([&](RecyclingView& v) { v.ResetItems(Count()); });
  }

  // Inserts before `index` (0 .. Count()); any other index is refused, logged.
  void InsertItems(int32_t index, std::vector<T> items) {
    if (index < 0 || index > Count()) {
      Debug::LogError("recycling data: no place " + std::to_string(index) + " among " + std::to_string(Count()) +
                      " items");
      return;
    }
    if (items.empty()) return;
    const auto n = static_cast<int32_t>(items.size());
    items_.insert(items_.begin() + index, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    Changed([&](RecyclingView& v) { v.InsertItems(index, n); });
  }

  void InsertItemsAtEnd(std::vector<T> items) { InsertItems(Count(), std::move(items)); }

 private:
  template <class F>
  void Changed(F&& tell) {
    RecyclingView* view = view_.get();
    if (view == nullptr) return;
    const Vector2 velocity = view->velocity();
    tell(*view);
    view->SetVelocity(keepVelocity_ ? velocity : Vector2::zero());
  }

  Ref<RecyclingView> view_;
  bool keepVelocity_;
  std::vector<T> items_;
};

}  // namespace engine::ui
