/*
 * Feeds a recycled list with season prize rows. Initialize builds the data store, fills it and
 * refreshes the list, which gets its row views from CreateViewsHolder and has UpdateViewsHolder
 * bind them to the item at their index. Data is the shared state behind the count, the binding and
 * the pool release, so Initialize has to come first. The claim, premium and release methods walk
 * the visible rows only.
 */
#include "seasonpass/SeasonPrizeListAdapter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "seasonpass/UISeasonMenu.h"
#include "seasonpass/UISeasonScrollerPrizeRow.h"

ENGINE_REGISTER_TYPE(SeasonPrizeListAdapter, engine::ui::RecyclingListView);

void SeasonPrizeViewsHolder::CollectViews() {
  if (root() != nullptr) prizeRow = root()->gameObject()->GetComponent<UISeasonScrollerPrizeRow>();
}

// The store must exist before OnDataRetrieved, which uses Data without a check.
void SeasonPrizeListAdapter::Initialize(UISeasonMenu* page, std::vector<SeasonProgressionConfigDataForScroller> rows) {
  Data = std::make_unique<engine::ui::RecyclingDataStore<SeasonProgressionConfigDataForScroller>>(this, false);
  pageRef = page;
  OnDataRetrieved(std::move(rows));
  Refresh(false);
}

// Emptied first so the new rows replace the old: 30 rows delivered twice leave 30, not 60.
void SeasonPrizeListAdapter::OnDataRetrieved(std::vector<SeasonProgressionConfigDataForScroller> rows) {
  Data->ResetItems({});
  Data->InsertItemsAtEnd(std::move(rows));
}

std::unique_ptr<engine::ui::ViewsHolder> SeasonPrizeListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<SeasonPrizeViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

// An index past the data is refused: with 30 items, index 30 binds nothing. IndexInScroller is set
// before OnObjectAppears, so listeners see the row's new index.
void SeasonPrizeListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (!Data || holder.itemIndex >= Data->Count()) return;
  UISeasonScrollerPrizeRow* row = static_cast<SeasonPrizeViewsHolder&>(holder).prizeRow.get();
  if (row == nullptr) return;
  const SeasonProgressionConfigDataForScroller& item = (*Data)[holder.itemIndex];
  row->Setup(item.configData, item.itemPool.get());
  row->IndexInScroller = holder.itemIndex;
  OnObjectAppears.Invoke(holder.itemIndex, row->gameObject());
  ReorderChildren();
}

// OrderingRank counts from 1 and itemIndex from 0, so rank 5 moves the row at index 4. While the
// page animates its scroll the order is left alone.
void SeasonPrizeListAdapter::ReorderChildren() {
  const UISeasonMenu* page = pageRef.get();
  if (page != nullptr && page->IsAnimatingScroll()) return;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    engine::ui::ViewsHolder* holder = GetItemViewsHolder(i);
    if (holder != nullptr && holder->itemIndex == OrderingRank - 1 && holder->root() != nullptr)
      holder->root()->SetAsLastSibling();
  }
}

UISeasonScrollerPrizeRow* SeasonPrizeListAdapter::GetItemByIndex(int32_t index) const {
  engine::ui::ViewsHolder* holder = GetItemViewsHolderIfVisible(index);
  return holder != nullptr ? static_cast<SeasonPrizeViewsHolder*>(holder)->prizeRow.get() : nullptr;
}

// An empty list also answers 0, so 0 alone does not prove that a row is visible.
int32_t SeasonPrizeListAdapter::GetActualItemIdx() const {
  if (GetItemsCount() == 0) return 0;
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

void SeasonPrizeListAdapter::OnSeasonPrizeClaimed(const RYSeasonPass::SeasonManager::ClaimedPrize& prize) {
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<SeasonPrizeViewsHolder*>(GetItemViewsHolder(i));
    UISeasonScrollerPrizeRow* row = holder != nullptr ? holder->prizeRow.get() : nullptr;
    if (row != nullptr && row->IndexInScroller == prize.rank) row->Refresh();
  }
}

void SeasonPrizeListAdapter::OnPlayerBecomePremium() {
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<SeasonPrizeViewsHolder*>(GetItemViewsHolder(i));
    if (holder != nullptr && holder->prizeRow) holder->prizeRow->RefreshOnPlayerBecomePremium();
  }
}

// Each visible row is handed the pool stored for its own index, the one Setup received, so Data
// must still hold it.
void SeasonPrizeListAdapter::DeallocSeasonItemPool() {
  if (!Data) return;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<SeasonPrizeViewsHolder*>(GetItemViewsHolder(i));
    if (holder == nullptr || !holder->prizeRow || holder->itemIndex >= Data->Count()) continue;
    holder->prizeRow->ReleaseSeasonItems((*Data)[holder->itemIndex].itemPool.get());
  }
}

