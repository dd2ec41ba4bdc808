/*
 * Shows a list of cosmetic ids as the cells of a recycling grid. Initialize stores the ids and
 * resets the grid, which gets its holders from CreateViewsHolder and has them bound to an id in
 * UpdateViewsHolder. A click on a cell comes back through OnItemClick with the id. The base view
 * is started once, by Start or by Initialize, whichever comes first.
 */
#include "customization/panels/TrailsGridAdapter.h"

#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

// The cell may sit on a child named "TrailItem" or on the root itself. If neither carries it the
// reference stays null, which the users of the holder check for.
void TrailItemViewsHolder::CollectViews() {
  if (root() == nullptr) return;
  engine::GameObject* views = root()->gameObject();
  if (engine::Transform* named = views->transform()->Find("TrailItem")) views = named->gameObject();
  ballCustomizationItem = views->GetComponent<UIBallCustomizationItem>();
}

void TrailsGridAdapter::Start() {
  if (!viewStarted_) StartView();
}

// Started at once, so that ids set now show now.
void TrailsGridAdapter::StartView() {
  // Raised before the base call, so the grid can't be started a second time from within its own
  // start.
  viewStarted_ = true;
  RecyclingGridView::Start();
}

// The ids go in before the reset, since GetItemsCount reads their number from data_.
void TrailsGridAdapter::Initialize(const std::vector<int32_t>& rawData) {
  if (!viewStarted_) StartView();
  OnDataRetrieved(rawData);
  ResetItems(GetItemsCount());
}

// Swaps the ids without telling the grid. Holders in view keep their old index until a reset.
void TrailsGridAdapter::OnDataRetrieved(const std::vector<int32_t>& newItems) { data_ = newItems; }

std::vector<UIBallCustomizationItem*> TrailsGridAdapter::VisibleCells() const {
  std::vector<UIBallCustomizationItem*> out;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    const auto* holder = static_cast<const TrailItemViewsHolder*>(GetItemViewsHolder(i));
    // After OnDataRetrieved has cut the list from 9 ids to 4, a holder still at index 6 is skipped
    // here.
    if (holder == nullptr || holder->itemIndex < 0 || holder->itemIndex >= GetItemsCount()) continue;
    if (UIBallCustomizationItem* cell = holder->ballCustomizationItem.get()) out.push_back(cell);
  }
  return out;
}

void TrailsGridAdapter::UpdateAll() {
  for (UIBallCustomizationItem* cell : VisibleCells()) cell->Refresh();
}

std::unique_ptr<engine::ui::ViewsHolder> TrailsGridAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<TrailItemViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void TrailsGridAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= GetItemsCount()) return;
  UIBallCustomizationItem* cell = static_cast<TrailItemViewsHolder&>(holder).ballCustomizationItem.get();
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  if (cell == nullptr || cosmetics == nullptr) return;
  const int32_t id = data_[static_cast<size_t>(holder.itemIndex)];
  // The cell keeps the callback, so it holds a Ref that is tested on each click instead of a bare
  // pointer to the adapter.
  engine::Ref<TrailsGridAdapter> self(this);
  cell->Setup(cosmetics->GetBallCustomizationItemById(id), [self](int32_t clicked) {
    if (self) self->OnItemClick.Invoke(clicked);
  });
}

ENGINE_REGISTER_TYPE(TrailsGridAdapter, engine::ui::RecyclingGridView);
