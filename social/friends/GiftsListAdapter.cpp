/*
 * Shows a copy of the gift entries through recycled rows. Initialize stores the entries and resets
 * the item count, after which the base list asks for holders and has them filled by item index.
 */
#include "social/friends/GiftsListAdapter.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "social/friends/UIGiftRequestItem.h"

ENGINE_REGISTER_TYPE(GiftsListAdapter, engine::ui::RecyclingListView);

void GiftItemViewsHolder::CollectViews() {
  // Looks the row component up once per holder, so that updates and VisibleRows can use the stored
  // reference.
  if (root() != nullptr) giftItem = root()->gameObject()->GetComponent<UIGiftRequestItem>();
}

void GiftsListAdapter::Initialize(const std::vector<UIGiftData>& entries) {
  Data = entries;
  ResetItems(static_cast<int32_t>(Data.size()), false);
}

std::vector<UIGiftRequestItem*> GiftsListAdapter::VisibleRows() const {
  std::vector<UIGiftRequestItem*> rows;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<GiftItemViewsHolder*>(GetItemViewsHolder(i));
    // Holders without a row component are skipped, so the result can be shorter than
    // VisibleItemsCount.
    if (holder != nullptr && holder->giftItem) rows.push_back(holder->giftItem.get());
  }
  return rows;
}

std::unique_ptr<engine::ui::ViewsHolder> GiftsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<GiftItemViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void GiftsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // A holder whose index lies outside the current data is left as it is instead of reading past
  // the vector.
  if (holder.itemIndex < 0 || holder.itemIndex >= static_cast<int32_t>(Data.size())) return;
  UIGiftRequestItem* row = static_cast<GiftItemViewsHolder&>(holder).giftItem.get();
  if (row == nullptr) return;
  row->Setup(Data[static_cast<size_t>(holder.itemIndex)]);
  row->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}
