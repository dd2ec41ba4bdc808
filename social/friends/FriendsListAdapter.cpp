/*
 * Keeps the entries in `Data` and tells the recycling view when their number changes. Every change
 * goes to `Data` first and to the view second, because the view asks for the count and binds rows
 * by reading `Data` at the row's index. Rows are made once from the template and then set up again
 * for whichever entry they show.
 */
#include "social/friends/FriendsListAdapter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "social/friends/UIFriendItem.h"

ENGINE_REGISTER_TYPE(FriendsListAdapter, engine::ui::RecyclingListView);

void FriendItemViewsHolder::CollectViews() {
  if (root() != nullptr) friendItem = root()->gameObject()->GetComponent<UIFriendItem>();
}

void FriendsListAdapter::Initialize(const std::vector<FriendsData::UIFriendData>& entries) {
  OnDataRetrieved(entries);
  ResetItems(static_cast<int32_t>(Data.size()), false);
}

void FriendsListAdapter::OnDataRetrieved(const std::vector<FriendsData::UIFriendData>& newItems) {
  Data.clear();
  Data.insert(Data.end(), newItems.begin(), newItems.end());
}

void FriendsListAdapter::AddItemsAt(int32_t index, const std::vector<FriendsData::UIFriendData>& items) {
  if (items.empty()) return;
  // Out-of-range positions move to the nearest end: in a list of three, 99 inserts at 3 and -3 at
  // 0.
  const int32_t at = std::clamp(index, 0, GetItemsCount());
  Data.insert(Data.begin() + at, items.begin(), items.end());
  InsertItems(at, static_cast<int32_t>(items.size()));
}

void FriendsListAdapter::RemoveItemsFrom(int32_t index, int32_t count) {
  const int32_t from = std::clamp(index, 0, GetItemsCount());
  // The cut stops at the end of the list: with five items, index 3 and count 10 give 3 to 5, so
  // two go. A negative count removes none.
  const int32_t to = std::clamp(from + std::max(0, count), from, GetItemsCount());
  if (from == to) return;
  Data.erase(Data.begin() + from, Data.begin() + to);
  // The rows after the cut take the places of the removed ones.
  ResetItems(GetItemsCount(), true);
}

void FriendsListAdapter::SetItems(const std::vector<FriendsData::UIFriendData>& items) {
  OnDataRetrieved(items);
  ResetItems(GetItemsCount(), true);
}

int32_t FriendsListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::vector<UIFriendItem*> FriendsListAdapter::VisibleRows() const {
  std::vector<UIFriendItem*> rows;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    // The cast holds because CreateViewsHolder makes only this kind of holder.
    auto* holder = static_cast<FriendItemViewsHolder*>(GetItemViewsHolder(i));
    if (holder != nullptr && holder->friendItem) rows.push_back(holder->friendItem.get());
  }
  return rows;
}

std::unique_ptr<engine::ui::ViewsHolder> FriendsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<FriendItemViewsHolder>();
  // Without a template the holder stays without a row, and UpdateViewsHolder then leaves it alone.
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void FriendsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // A holder may carry an index that the present `Data` no longer has.
  if (holder.itemIndex < 0 || holder.itemIndex >= static_cast<int32_t>(Data.size())) return;
  UIFriendItem* row = static_cast<FriendItemViewsHolder&>(holder).friendItem.get();
  if (row == nullptr) return;
  row->Setup(Data[static_cast<size_t>(holder.itemIndex)]);
  row->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}
