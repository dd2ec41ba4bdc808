#include "social/friends/FriendsListAdapter.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "social/friends/UIFriendItem.h"

ENGINE_REGISTER_TYPE(FriendsListAdapter, engine::ui::RecyclingListView);

void FriendItemViewsHolder::CollectViews() {
  if (root() != nullptr) friendItem = root()->gameObject()->GetComponent<UIFriendItem>();
}

void FriendsListAdapter::Initialize(const std::vector<FriendsData::UIFriendData>& entries) {
  Data = entries;
  ResetItems(static_cast<int32_t>(Data.size()), false);
}

int32_t FriendsListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::vector<UIFriendItem*> FriendsListAdapter::VisibleRows() const {
  std::vector<UIFriendItem*> rows;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<FriendItemViewsHolder*>(GetItemViewsHolder(i));
    if (holder != nullptr && holder->friendItem) rows.push_back(holder->friendItem.get());
  }
  return rows;
}

std::unique_ptr<engine::ui::ViewsHolder> FriendsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<FriendItemViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void FriendsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= static_cast<int32_t>(Data.size())) return;
  UIFriendItem* row = static_cast<FriendItemViewsHolder&>(holder).friendItem.get();
  if (row == nullptr) return;
  row->Setup(Data[static_cast<size_t>(holder.itemIndex)]);
  row->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}
