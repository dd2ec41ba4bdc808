#pragma once
// The recycling list of the friends page: one row per entry, each a
// UIFriendItem drawn for its entry when it scrolls into view.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "social/friends/UIFriendData.h"

class UIFriendItem;

class FriendItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIFriendItem> friendItem;
  void CollectViews() override;
};

class FriendsListAdapter : public engine::ui::RecyclingListView {
 public:
  std::vector<FriendsData::UIFriendData> Data;

  // Replaces the items with the list, from the top.
  void Initialize(const std::vector<FriendsData::UIFriendData>& entries);
  // The item index of the first visible row; 0 when none.
  int32_t GetActualItemIdx() const;
  // The visible rows, in item order.
  std::vector<UIFriendItem*> VisibleRows() const;

  int32_t GetItemsCount() const override { return static_cast<int32_t>(Data.size()); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
};
