/*
 * Supplies the recycling list with knockout rows: the store holds the data, holders wrap row
 * objects, and an update copies one entry into one row. Initialize and SetData both end in
 * ResetItems, which swaps the whole content.
 */
#include "events/knockout/KnockoutListAdapter.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "events/knockout/UIKnockoutMatchItem.h"

ENGINE_REGISTER_TYPE(KnockoutListAdapter, engine::ui::RecyclingListView);

void UIKnockoutMatchElementViewHolder::CollectViews() {
  // Stays null if the root lacks the component; UpdateViewsHolder then skips the row.
  if (engine::ui::RectTransform* rect = root()) knockoutMatchElement = rect->gameObject()->GetComponent<UIKnockoutMatchItem>();
}

void KnockoutListAdapter::Start() {
  // Created before the base class starts, so the base finds a store in place.
  Data = std::make_unique<engine::ui::RecyclingDataStore<UIKnockoutMatchElementData>>(this, true);
  RecyclingListView::Start();
}

std::unique_ptr<engine::ui::ViewsHolder> KnockoutListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<UIKnockoutMatchElementViewHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void KnockoutListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  // Valid indices run from 0 to Count() - 1; with 4 entries, index 4 is ignored.
  if (!Data || holder.itemIndex < 0 || holder.itemIndex >= Data->Count()) return;
  if (UIKnockoutMatchItem* row = static_cast<UIKnockoutMatchElementViewHolder&>(holder).knockoutMatchElement.get()) {
    row->SetupItem((*Data)[holder.itemIndex]);
  }
}

void KnockoutListAdapter::Initialize(std::vector<UIKnockoutMatchElementData> newItems) {
  // A fresh list starts still.
  Data = std::make_unique<engine::ui::RecyclingDataStore<UIKnockoutMatchElementData>>(this, false);
  // Counted before the move, after which the vector's size can't be relied on.
  elements = static_cast<int32_t>(newItems.size());
  SetData(std::move(newItems));
}

void KnockoutListAdapter::SetData(std::vector<UIKnockoutMatchElementData> newItems) {
  if (!Data) Data = std::make_unique<engine::ui::RecyclingDataStore<UIKnockoutMatchElementData>>(this, true);
  Data->ResetItems(std::move(newItems));
}

void KnockoutListAdapter::OnScrollerElementClicked(int32_t assetId) {
  // Calling an empty std::function would throw, so clicks without a listener are dropped.
  if (OnElementClicked) OnElementClicked(assetId);
}
