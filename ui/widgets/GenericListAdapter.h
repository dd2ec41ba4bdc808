#pragma once
// A recycling list of IListItemData records, each row shown by the UIBaseItem
// on its root. Pages hand it a whole list, replace or clear it, or add
// records; every change goes through the data store, which tells the view.
// TParams holds what a list adds to the view's own parameters (a list with
// several row kinds adds their templates); GenericListAdapterParams adds none.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/IListItemData.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/GenericItemViewsHolder.h"

struct GenericListAdapterParams {
  void Fields(engine::FieldVisitor&) {}
};

template <class TParams = GenericListAdapterParams>
class GenericListAdapter : public engine::ui::RecyclingListView {
 public:
  using Item = std::shared_ptr<IListItemData>;
  using DataStore = engine::ui::RecyclingDataStore<Item>;

  TParams parameters;
  std::shared_ptr<DataStore> Data;
  std::function<void(int32_t)> OnDataSetup;
  engine::Ref<engine::ui::CanvasGroup> topGradient;
  engine::Ref<engine::ui::CanvasGroup> botGradient;
  bool topGradientVisible = false;
  bool botGradientVisible = false;

  void Initialize(const std::vector<Item>& baseData) {
    Data = std::make_shared<DataStore>(this, true);
    StartView();
    OnDataRetrieved(baseData);
    Refresh(false);
  }

  void SetData(const std::vector<Item>& baseData) {
    if (!Ready("SetData")) return;
    OnDataRetrieved(baseData);
    Refresh(false);
  }

  void Clear() {
    if (!Ready("Clear")) return;
    Data->ResetItems({});
    Refresh(false);
  }

  void AddItemAt(int32_t idx, const Item& data) {
    if (!Ready("AddItemAt")) return;
    if (idx < 0 || idx > Data->Count()) return;
    Data->InsertItems(idx, {data});
  }

  void AddItemsAtEnd(const std::vector<Item>& data) {
    if (!Ready("AddItemsAtEnd")) return;
    if (Data->Count() > 0) {
      Data->InsertItemsAtEnd(data);
    } else {
      Data->InsertItems(0, data);
    }
  }

  void ResetTopBottomGradient() {
    engine::ui::CanvasGroup* top = topGradient.get();
    engine::ui::CanvasGroup* bottom = botGradient.get();
    if (top == nullptr || bottom == nullptr) return;
    topGradientVisible = false;
    top->SetAlpha(0.0f);
    botGradientVisible = Data != nullptr && Data->Count() >= RowsTheViewHolds();
    bottom->SetAlpha(botGradientVisible ? 1.0f : 0.0f);
  }

  void CheckScrollerPosition() {
    if (Data != nullptr && maxScrollPosition() > 0.0f) {
      const float p = 1.0f - normalizedOffset();  // 1 at the start, 0 at the end
      topGradientVisible = p < 1.0f;
      botGradientVisible = p > 0.0f;
    } else {
      topGradientVisible = false;
      botGradientVisible = false;
    }
  }

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override {
    auto holder = std::make_unique<GenericItemViewsHolder>();
    engine::ui::RectTransform* t = itemTemplate.get();
    if (t == nullptr) {
      engine::Debug::LogError("GenericListAdapter " + name() + ": no item template");
      return nullptr;
    }
    holder->Init(*t->gameObject(), content(), itemIndex);
    return holder;
  }

  void UpdateViewsHolder(engine::ui::ViewsHolder& newOrRecycled) override {
    const int32_t index = newOrRecycled.itemIndex;
    if (Data == nullptr || index < 0 || index >= Data->Count()) return;
    if (OnDataSetup) OnDataSetup(index);
    if (auto* holder = dynamic_cast<GenericItemViewsHolder*>(&newOrRecycled); holder != nullptr && holder->baseItem) {
      holder->baseItem->Setup((*Data)[index], index);
    }
    if (engine::ui::RectTransform* r = newOrRecycled.root()) r->gameObject()->SetName("item_" + std::to_string(index));
  }

  void Fields(engine::FieldVisitor& v) override {
    RecyclingListView::Fields(v);
    v.Field("parameters", parameters);
    v.Field("topGradient", topGradient);
    v.Field("botGradient", botGradient);
  }

 protected:
  void Start() override {
    if (!viewStarted_) StartView();
  }

  void OnDataRetrieved(const std::vector<Item>& baseData) {
    Data->ResetItems({});
    Data->InsertItemsAtEnd(baseData);
  }

 private:
  // Rows of the first item's size that fill the view; a short list shows fewer.
  int32_t RowsTheViewHolds() const {
    const float pitch = GetItemSize(0) + spacing;
    if (!(pitch > 0.0f)) return VisibleItemsCount();
    return std::max(VisibleItemsCount(), static_cast<int32_t>(std::ceil(viewportLength() / pitch - 0.001f)));
  }

  // The view starts at once, not at its own first frame, so that data set now shows now.
  void StartView() {
    viewStarted_ = true;
    if constexpr (requires(const TParams& p) { p.InitIfNeeded(*this); }) parameters.InitIfNeeded(*this);
    RecyclingListView::Start();
  }

  bool Ready(const char* operation) const {
    if (Data != nullptr) return true;
    engine::Debug::LogError("GenericListAdapter " + name() + ": " + operation + " before Initialize, ignored");
    return false;
  }

  bool viewStarted_ = false;
};
