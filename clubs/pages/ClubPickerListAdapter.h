#pragma once
// What the club setting pickers' lists share: a recycling list of plain
// entries, one item component per row (held as `locationItem` by every
// picker's rows), and the snapping interface forwarded to the list view.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

template <class Item>
class ClubPickerItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<Item> locationItem;
  void CollectViews() override {
    if (engine::ui::RectTransform* r = root()) locationItem = r->gameObject()->template GetComponent<Item>();
  }
};

template <class T, class Item>
class ClubPickerListAdapter : public SnappingRecyclingListView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<T>;
  using Holder = ClubPickerItemViewsHolder<Item>;

  std::shared_ptr<DataStore> Data;

  int32_t Count() const { return Data != nullptr ? Data->Count() : 0; }
  std::vector<T> Entries() const { return Data != nullptr ? Data->List() : std::vector<T>{}; }

  // The data holder is emptied, then the entries appended.
  void OnDataRetrieved(const std::vector<T>& newItems) {
    if (Data == nullptr) return;
    Data->ResetItems({});
    Data->InsertItemsAtEnd(newItems);
  }

  // The item index of the first visible row.
  int32_t GetActualItemIdx() const {
    const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
    return first != nullptr ? first->itemIndex : 0;
  }

  // Jumps at once (no animation) so that the row starts the view.
  void JumpTo(int32_t itemIndex) {
    if (itemIndex >= 0 && itemIndex < Count()) ScrollTo(itemIndex);
  }

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
    engine::ui::RectTransform* t = itemTemplate.get();
    if (t == nullptr) {
      engine::Debug::LogError(std::string(gameObject()->name()) + ": no row template");
      return nullptr;
    }
    auto holder = std::make_unique<Holder>();
    holder->Init(*t->gameObject(), content(), itemIndex);
    return holder;
  }

  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override {
    auto* row = dynamic_cast<Holder*>(&holder);
    if (row == nullptr || Data == nullptr || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
    if (Item* item = row->locationItem.get()) SetupRow(*item, (*Data)[holder.itemIndex]);
    if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
  }

  int32_t IGetItemsCount() override { return Count(); }

 protected:
  virtual void SetupRow(Item& item, const T& entry) = 0;

  // A new data holder over the list view, started once.
  void Restart() {
    Data = std::make_shared<DataStore>(this, false);
    if (!started_) {
      started_ = true;
      RecyclingListView::Start();
    }
  }

  void Start() override {
    if (!started_) {
      started_ = true;
      RecyclingListView::Start();
    }
  }

  // Every visible row's item with its entry.
  template <class F>
  void ForEachVisible(F&& f) {
    for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
      auto* row = dynamic_cast<Holder*>(GetItemViewsHolder(i));
      if (row == nullptr || Data == nullptr || row->itemIndex < 0 || row->itemIndex >= Data->Count()) continue;
      if (Item* item = row->locationItem.get()) f(*item, (*Data)[row->itemIndex]);
    }
  }

 private:
  bool started_ = false;
};
