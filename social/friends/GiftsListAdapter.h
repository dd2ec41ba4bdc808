#pragma once
// The recycling list of the gift inbox: one UIGiftRequestItem per entry.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "social/friends/UIGiftData.h"

class UIGiftRequestItem;

class GiftItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIGiftRequestItem> giftItem;
  void CollectViews() override;
};

class GiftsListAdapter : public engine::ui::RecyclingListView {
 public:
  std::vector<UIGiftData> Data;

  void Initialize(const std::vector<UIGiftData>& entries);
  // The visible rows, in item order.
  std::vector<UIGiftRequestItem*> VisibleRows() const;

  int32_t GetItemsCount() const override { return static_cast<int32_t>(Data.size()); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
};
