#pragma once
// The recycling list of the friends page: one row per entry, each a
// UIFriendItem drawn for its entry when it scrolls into view. The page's snap
// component lines a row up with the start of the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingView.h"
#include "social/friends/UIFriendData.h"
#include "ui/widgets/IListSnap.h"

class UIFriendItem;

class FriendItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIFriendItem> friendItem;
  void CollectViews() override;
};

class FriendsListAdapter : public SnappingRecyclingListView {
 public:
  std::vector<FriendsData::UIFriendData> Data;

  // Replaces the items with the list, from the top.
  void Initialize(const std::vector<FriendsData::UIFriendData>& entries);
  // Empties the items, then appends the entries in order.
  void OnDataRetrieved(const std::vector<FriendsData::UIFriendData>& newItems);
  // The item index of the first visible row; 0 when none.
  int32_t GetActualItemIdx() const;
  // The visible rows, in item order.
  std::vector<UIFriendItem*> VisibleRows() const;

  // Rows added before `index` (clamped to the list), removed from `index`
  // on, or all replaced; the rows in view stay where they are.
  void AddItemsAt(int32_t index, const std::vector<FriendsData::UIFriendData>& items);
  void RemoveItemsFrom(int32_t index, int32_t count);
  void SetItems(const std::vector<FriendsData::UIFriendData>& items);

  int32_t GetItemsCount() const override { return static_cast<int32_t>(Data.size()); }
  int32_t IGetItemsCount() override { return GetItemsCount(); }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
};
