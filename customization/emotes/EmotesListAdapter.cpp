/*
 * Feeds a recycling list with emote ids. Initialize stores the ids and resets the list, the base
 * list then has views holders created and filled by index, and a cell's tap comes back through
 * OnItemClick to whoever set OnItemClickAction. Item count and cell content both come from the
 * same id vector, so it has to be replaced before the items are reset.
 */
#include "customization/emotes/EmotesListAdapter.h"

#include "customization/emotes/UICustomizeEmoteItem.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

void CustomizationEmotesViewsHolder::CollectViews() {
  if (root() != nullptr) uiItem = root()->gameObject()->GetComponent<UICustomizeEmoteItem>();
}

void EmotesListAdapter::Start() {
  if (!viewStarted_) StartView();
}

// The view starts at once, so that a list filled now shows now.
void EmotesListAdapter::StartView() {
  // Whichever of Start and Initialize comes first starts the view; the flag makes the other skip
  // it.
  viewStarted_ = true;
  SnappingListView::Start();
}

void EmotesListAdapter::Initialize(const std::vector<int32_t>& emoteIds) {
  if (!viewStarted_) StartView();
  data_ = emoteIds;
  ResetItems(GetItemsCount());
  Refresh(false);
}

void EmotesListAdapter::OnItemClick(int32_t emoteId) {
  if (OnItemClickAction) OnItemClickAction(emoteId);
}

int32_t EmotesListAdapter::GetActualItemIdx() const {
  if (data_.empty()) return 0;
  // Holder 0 is the first one in view, not item 0: with items 4 to 8 showing, the result is 4. An
  // empty list gives 0 as well.
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::vector<UICustomizeEmoteItem*> EmotesListAdapter::VisibleCells() const {
  std::vector<UICustomizeEmoteItem*> out;
  for (int32_t i = 0; i < VisibleItemsCount(); ++i) {
    const auto* holder = static_cast<const CustomizationEmotesViewsHolder*>(GetItemViewsHolder(i));
    if (holder == nullptr || holder->itemIndex < 0 || holder->itemIndex >= GetItemsCount()) continue;
    if (UICustomizeEmoteItem* cell = holder->uiItem.get()) out.push_back(cell);
  }
  return out;
}

std::unique_ptr<engine::ui::ViewsHolder> EmotesListAdapter::CreateViewsHolder(int32_t itemIndex) {
  auto holder = std::make_unique<CustomizationEmotesViewsHolder>();
  if (itemTemplate) holder->Init(*itemTemplate->gameObject(), content(), itemIndex);
  return holder;
}

void EmotesListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= GetItemsCount()) return;
  // The downcast holds because CreateViewsHolder makes no other holder type.
  if (UICustomizeEmoteItem* cell = static_cast<CustomizationEmotesViewsHolder&>(holder).uiItem.get())
    cell->Setup(data_[static_cast<size_t>(holder.itemIndex)], [this](int32_t id) { OnItemClick(id); });
}

ENGINE_REGISTER_TYPE(EmotesListAdapter, engine::ui::RecyclingListView);
