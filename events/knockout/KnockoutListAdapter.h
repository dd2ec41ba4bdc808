/*
 * Declares a list that owns its row data and the holder that ties a recycled view to its match
 * item. Item counts and row contents both come from the store, so new data goes in through
 * Initialize or SetData.
 */
#pragma once
// The knockout bracket's list: one recycled row per stage, the final first.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "events/knockout/UIKnockoutMatchElementData.h"

class UIKnockoutMatchItem;

class UIKnockoutMatchElementViewHolder : public engine::ui::ViewsHolder {
 public:
  // Found by CollectViews, and null when the row has no such component.
  engine::Ref<UIKnockoutMatchItem> knockoutMatchElement;
  void CollectViews() override;
};

class KnockoutListAdapter : public engine::ui::RecyclingListView {
 public:
  std::unique_ptr<engine::ui::RecyclingDataStore<UIKnockoutMatchElementData>> Data;
  std::function<void(int32_t)> OnElementClicked;
  // Set by Initialize only; SetData leaves it as it is.
  int32_t elements = 0;
  bool isHiddenElementVisible = true;

  void Initialize(std::vector<UIKnockoutMatchElementData> newItems);
  void SetData(std::vector<UIKnockoutMatchElementData> newItems);
  void OnScrollerElementClicked(int32_t assetId);
  int32_t BottomPadding() const { return padding.bottom; }
  void SetBottomPadding(int32_t value) { padding.bottom = value; }

  // Reports an empty list while no store exists.
  int32_t GetItemsCount() const override { return Data ? Data->Count() : 0; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

 protected:
  void Start() override;
};
