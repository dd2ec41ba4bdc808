/*
 * Feeds the rows of the career reward list and keeps them in step with claims. Initialize fills
 * the data store; the list then asks CreateViewsHolder for holders and has UpdateViewsHolder bind
 * each one to an item, so a row object stands for different ranks over time. Row lookups therefore
 * go through the visible holders and must expect null.
 */
#include "career/prizes/UICareerPrizeListAdapter.h"

#include "career/prizes/UICareerPrizeMenu.h"
#include "career/prizes/UICareerScrollerPrizeRow.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICareerPrizeListAdapter, engine::ui::RecyclingListView);

void CareerPrizeViewsHolder::CollectViews() {
  if (root() != nullptr) prizeRow = root()->gameObject()->GetComponent<UICareerScrollerPrizeRow>();
}

void UICareerPrizeListAdapter::Initialize(UICareerPrizeMenu* page, std::vector<CareerProgressionConfigDataForScroller> rows) {
  // The store has to exist before OnDataRetrieved, which drops the rows when there is none.
  Data = std::make_unique<engine::ui::RecyclingDataStore<CareerProgressionConfigDataForScroller>>(this, false);
  pageRef = page;
  OnDataRetrieved(std::move(rows));
  Refresh(false);
}

void UICareerPrizeListAdapter::OnDataRetrieved(std::vector<CareerProgressionConfigDataForScroller> rows) {
  if (!Data) return;
  Data->ResetItems({});
  Data->InsertItemsAtEnd(std::move(rows));
}

std::unique_ptr<engine::ui::ViewsHolder> UICareerPrizeListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<CareerPrizeViewsHolder>();
  // Without a template the holder keeps a null prizeRow, and UpdateViewsHolder then leaves it
  // alone.
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  if (holder->root() != nullptr) holder->root()->gameObject()->SetActive(true);
  return holder;
}

void UICareerPrizeListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (!Data || holder.itemIndex >= Data->Count()) return;
  UICareerScrollerPrizeRow* row = static_cast<CareerPrizeViewsHolder&>(holder).prizeRow.get();
  if (row == nullptr) return;
  const CareerProgressionConfigDataForScroller& item = (*Data)[holder.itemIndex];
  row->Setup(item.configData, item.itemPool.get());
  row->IndexInScroller = holder.itemIndex;
  OnObjectAppears.Invoke(holder.itemIndex, row->gameObject());
  // Repeated at each binding, because the row to raise may only now have come into view.
  ReorderChildren();
}

// The last reached rank's row is drawn above its neighbours.
void UICareerPrizeListAdapter::ReorderChildren() {
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    engine::ui::ViewsHolder* holder = GetItemViewsHolder(i);
    // OrderingRank counts from one and item indexes from zero: OrderingRank 4 raises the row with
    // index 3.
    if (holder != nullptr && holder->itemIndex + 1 == OrderingRank && holder->root() != nullptr)
      holder->root()->SetAsLastSibling();
  }
}

UICareerScrollerPrizeRow* UICareerPrizeListAdapter::GetItemByIndex(int32_t index) const {
  engine::ui::ViewsHolder* holder = GetItemViewsHolderIfVisible(index);
  return holder != nullptr ? static_cast<CareerPrizeViewsHolder*>(holder)->prizeRow.get() : nullptr;
}

void UICareerPrizeListAdapter::OnCareerPrizeClaimed(const CareerRanksHandler::ClaimedPrize& prize) {
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<CareerPrizeViewsHolder*>(GetItemViewsHolder(i));
    UICareerScrollerPrizeRow* row = holder != nullptr ? holder->prizeRow.get() : nullptr;
    // Here the rank is compared with the index as it is, so rank 4 refreshes the row with index 4.
    // A row out of view needs nothing, since Setup runs when it is bound again.
    if (row != nullptr && row->IndexInScroller == prize.rank) {
      row->Refresh();
      return;
    }
  }
}

void UICareerPrizeListAdapter::DeallocSeasonItemPool() {
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    auto* holder = static_cast<CareerPrizeViewsHolder*>(GetItemViewsHolder(i));
    if (holder != nullptr && holder->prizeRow) holder->prizeRow->Internal_ReleaseSeasonItem();
  }
}
