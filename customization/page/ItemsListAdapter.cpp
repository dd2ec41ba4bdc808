/*
 * Feeds a recycling grid from data_, a vector of item ids. Initialize starts the view if needed,
 * stores the ids and resets the list. CreateViewsHolder makes the holders, and UpdateViewsHolder
 * looks up the item at a holder's index and hands it to the cell's Setup. Status refreshes go
 * through VisibleCells, so they reach only cells in view.
 */
#include "customization/page/ItemsListAdapter.h"

#include "customization/page/UICustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void CustomizationItemViewsHolder::CollectViews() {
  if (root() != nullptr) uiItem = root()->gameObject()->GetComponent<UICustomizationItemData>();
}

void ItemsListAdapter::Start() {
  // Initialize may have started the view already; the flag keeps the base Start from being run
  // twice.
  if (!viewStarted_) StartView();
}

// The view starts at once, not at its own first frame, so that items set now show now.
void ItemsListAdapter::StartView() {
  viewStarted_ = true;
  RecyclingGridView::Start();
}

void ItemsListAdapter::Initialize(const std::vector<CustomizationItemById>& customizationItemData) {
  if (!viewStarted_) StartView();
  OnDataRetrieved(customizationItemData);
  // The ids must be stored first, because GetItemsCount reads data_. OnDataRetrieved by itself
  // does not reset the list.
  ResetItems(GetItemsCount());
}

void ItemsListAdapter::OnDataRetrieved(const std::vector<CustomizationItemById>& newItems) { data_ = newItems; }

void ItemsListAdapter::UpdateItemsStatus(const std::string& packageName, bool animateIcon) {
  for (UICustomizationItemData* cell : VisibleCells()) cell->UpdateStatus(packageName, animateIcon);
}

int32_t ItemsListAdapter::GetActualItemIdx() const {
  if (data_.empty()) return 0;
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::vector<UICustomizationItemData*> ItemsListAdapter::VisibleCells() const {
  std::vector<UICustomizationItemData*> out;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    const auto* holder = static_cast<const CustomizationItemViewsHolder*>(GetItemViewsHolder(i));
    // Skips a holder whose index does not fit data_, as can happen once a shorter list has been
    // stored.
    if (holder == nullptr || holder->itemIndex < 0 || holder->itemIndex >= GetItemsCount()) continue;
    if (UICustomizationItemData* cell = holder->uiItem.get()) out.push_back(cell);
  }
  return out;
}

// Centres on the item half a view further on, as the snapping expects.
void ItemsListAdapter::ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart) {
  const int32_t visible = VisibleItemsCount();
  // Item 4 with 6 cells visible gives 4 + 3 - 1 = 6; with 5 visible it gives 4 + 2 - 0 = 6.
  const int32_t target = itemIndex + visible / 2 - (visible % 2 == 0 ? 1 : 0);
  SmoothScrollTo(target, duration, offsetFromStart, 0.5f);
}

std::unique_ptr<engine::ui::ViewsHolder> ItemsListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<CustomizationItemViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void ItemsListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= GetItemsCount()) return;
  UICustomizationItemData* cell = static_cast<CustomizationItemViewsHolder&>(holder).uiItem.get();
  // An item the catalogue no longer holds is not bound.
  CustomizationItemData* item = data_[static_cast<size_t>(holder.itemIndex)];
  if (cell != nullptr && item != nullptr) cell->Setup(item, true);
}

ENGINE_REGISTER_TYPE(ItemsListAdapter, engine::ui::RecyclingGridView);
