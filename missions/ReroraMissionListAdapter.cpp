/*
 * Shows missions as recycled cells. Initialize fills a new store with the entries and starts the
 * list; holders are then created from the cell template and filled from the store by item index.
 * Lookups go the other way, from a mission to its entry and from there to the cell on screen.
 */
#include "missions/ReroraMissionListAdapter.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "missions/Mission.h"
#include "missions/UIDailyMissionPopup.h"

void MissionItemViewsHolder::CollectViews() {
  if (engine::ui::RectTransform* r = root()) missionItem = r->gameObject()->GetComponent<ReroraMissionItem>();
}

// Initialize may be called again with new missions; the flag keeps the base list from being
// started twice.
void ReroraMissionListAdapter::Start() {
  if (started_) return;
  started_ = true;
  engine::ui::RecyclingListView::Start();
}

void ReroraMissionListAdapter::Initialize(const std::vector<RYMissions::Mission*>& missions) {
  if (engine::ui::RectTransform* t = itemTemplate.get()) t->gameObject()->SetActive(false);
  // Made before Start, so the list has a store to count when it is started from here.
  Data = std::make_shared<DataStore>(this, false);
  Start();
  OnDataRetrieved(missions);
  Refresh(false);
}

void ReroraMissionListAdapter::OnDataRetrieved(const std::vector<RYMissions::Mission*>& missions) {
  if (Data != nullptr) Data->ResetItems(missions);
}

std::unique_ptr<engine::ui::ViewsHolder> ReroraMissionListAdapter::CreateViewsHolder(int32_t itemIndex) {
  engine::ui::RectTransform* t = itemTemplate.get();
  if (t == nullptr) {
    engine::Debug::LogError(std::string(gameObject()->name()) + ": no mission cell template");
    return nullptr;
  }
  auto holder = std::make_unique<MissionItemViewsHolder>();
  holder->Init(*t->gameObject(), content(), itemIndex);
  return holder;
}

void ReroraMissionListAdapter::UpdateViewsHolder(engine::ui::ViewsHolder& holder) {
  auto* cell = dynamic_cast<MissionItemViewsHolder*>(&holder);
  if (cell == nullptr) return;
  // A null entry, the empty slot, is passed to Setup as well; an index outside the store is not.
  if (Data != nullptr && holder.itemIndex >= 0 && holder.itemIndex < Data->Count())
    if (ReroraMissionItem* item = cell->missionItem.get()) item->Setup((*Data)[holder.itemIndex]);
  if (engine::ui::RectTransform* r = holder.root()) r->gameObject()->SetName("item_" + std::to_string(holder.itemIndex));
}

int32_t ReroraMissionListAdapter::GetItemIdx(const RYMissions::Mission* mission) const {
  if (Data == nullptr || mission == nullptr) return -1;
  // Compares ids rather than pointers, so another object for the same mission still finds its
  // entry.
  for (int32_t i = 0; i < Data->Count(); ++i)
    if ((*Data)[i] != nullptr && (*Data)[i]->Id == mission->Id) return i;
  return -1;
}

// A mission that is listed but scrolled out of view gives null, just like one that is not listed.
ReroraMissionItem* ReroraMissionListAdapter::GetItem(const RYMissions::Mission* mission) const {
  const int32_t index = GetItemIdx(mission);
  auto* holder = index >= 0 ? dynamic_cast<MissionItemViewsHolder*>(GetItemViewsHolderIfVisible(index)) : nullptr;
  return holder != nullptr ? holder->missionItem.get() : nullptr;
}

// Position 0 counts among the visible holders: with entries 2 to 4 on screen this gives 2. With
// nothing visible it gives 0.
int32_t ReroraMissionListAdapter::GetActualItemIdx() const {
  const engine::ui::ViewsHolder* first = GetItemViewsHolder(0);
  return first != nullptr ? first->itemIndex : 0;
}

std::vector<ReroraMissionItem*> ReroraMissionListAdapter::VisibleCells() const {
  std::vector<ReroraMissionItem*> cells;
  // A holder without a mission item is left out, so a position in the result need not match the
  // holder's position.
  for (int32_t i = 0; i < VisibleItemsCount(); ++i)
    if (auto* holder = dynamic_cast<MissionItemViewsHolder*>(GetItemViewsHolder(i)))
      if (ReroraMissionItem* item = holder->missionItem.get()) cells.push_back(item);
  return cells;
}

ENGINE_REGISTER_TYPE(ReroraMissionListAdapter, engine::ui::RecyclingListView);
